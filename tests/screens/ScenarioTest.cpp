// End to end through the command-line runner: from the menu through the level selection into
// level 1, three test hits to the complete page, next back to the level selection, and level 2
// started from there (it is unlocked).
#include "Runner.h"

#include <ls/Content.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string content() { return std::string(LS_SOURCE_DIR) + "/content"; }

std::vector<ls::Value> traceLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<ls::Value> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(ls::parseJson(line, p.string()));
    return out;
}

TEST(ScreensScenario, MenuToLevelAndBackToTheLevelSelection) {
    const fs::path dir = fs::path(LS_TEST_BINARY_DIR) / "screens-scenario";
    fs::create_directories(dir);
    const fs::path tracePath = dir / "e2e.jsonl";
    std::string a0 = "longshot", a1 = "--scenario", a2 = content() + "/scenarios/e2e-menu-level.json", a3 = "--content", a4 = content(),
                a5 = "--trace", a6 = tracePath.string();
    std::vector<char*> argv{a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(rc, 0) << err << out;

    // The scenes and pages in the order the player meets them.
    std::vector<std::string> path;
    for (const ls::Value& e : traceLines(tracePath)) {
        const ls::Value* kind = e.find("kind");
        const ls::Value* name = e.find("name");
        if (!kind || !name) continue;
        if (kind->asString() == "scene_load") path.push_back("scene " + name->asString());
        if (kind->asString() == "page") path.push_back("page " + name->asString());
    }
    // The second level press opens the loading panel: level 2 is unlocked.
    const std::vector<std::string> expected = {"scene Menu",        "page MainMenu",      "page LevelSelection", "page LoadingPanel",
                                               "scene InGame",      "page LevelComplete", "scene Menu",          "page LevelSelection",
                                               "page LoadingPanel", "scene InGame"};
    EXPECT_EQ(path, expected);
}

} // namespace
