// The whole program from a fresh start: the sample configuration served on loopback, the
// privacy notice accepted, the menu ad shown and closed, level 1 played to its complete page and
// the level's interstitial chance; the trace shows every step, in order.
#include "GameModule.h"
#include "Runner.h"
#include "support/SampleConfiguration.h"

#include "support/loopback/LoopbackServer.h"

#include <ls/services/Services.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int runGame(std::vector<std::string> args) {
    args.insert(args.begin(), "longshot");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    if (rc != 0) std::fprintf(stderr, "%s", err.c_str());
    return rc;
}

// One step the trace must show: kind and fields (strings and numbers compared as text).
struct Step {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;
};

bool matches(const nlohmann::json& line, const Step& s) {
    if (line.value("kind", "") != s.kind) return false;
    for (const auto& [k, v] : s.fields) {
        if (!line.contains(k)) return false;
        const auto& f = line[k];
        const std::string text = f.is_string() ? f.get<std::string>() : f.dump();
        if (text != v) return false;
    }
    return true;
}

TEST(EndToEnd, AFreshStartThroughTheConfigurationTheMenuAdAndALevel) {
    testsupport::LoopbackServer server;
    testsupport::serveSampleConfiguration(server);

    const fs::path dir = fs::path(LS_TEST_BINARY_DIR) / "ads_e2e";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path tracePath = dir / "trace.jsonl";
    ls::resetGameStatics();
    const int rc = runGame({"--scenario", std::string(LS_SOURCE_DIR) + "/content/scenarios/e2e-ads-start.json", "--content",
                            std::string(LS_SOURCE_DIR) + "/content", "--config-url", server.url("/AdsetupXML.xml"), "--data-dir",
                            (dir / "data").string(), "--trace", tracePath.string()});
    ls::services().httpImpl.reset(); // its connections end before the server stops
    ls::resetGameStatics();
    EXPECT_EQ(rc, 0) << "the scenario's own expectations";
    EXPECT_TRUE(fs::exists(dir / "data/AdsetupXML.xml")) << "the local copy";

    const std::vector<Step> steps = {
        {"scene_load", {{"name", "Start"}}},
        {"page", {{"name", "PrivacyPopup"}}},
        {"page", {{"name", "LoadingPage"}}},
        {"analytics", {{"part1", "AdscriptScene"}, {"part2", "GameOpened"}}},
        {"config_document", {{"ok", "true"}}},
        {"page_close", {{"name", "PrivacyPopup"}}},
        {"config_menu_check", {{"MenuAdActive", "1"}}},
        {"page_close", {{"name", "LoadingPage"}}},
        {"scene_load", {{"name", "Menu"}}},
        {"page_action", {{"page", "menu"}, {"level", "1"}}},
        {"ad", {{"network", "Lumo Ads"}, {"call", "initialise"}}},
        {"analytics", {{"part1", "My_Menu1"}}},
        {"ad", {{"network", "AdMob"}, {"format", "banner"}, {"call", "create"}}},
        {"page", {{"name", "MenuAd"}}},
        {"page_close", {{"name", "MenuAd"}}},
        {"page_action", {{"page", "levelSelection"}, {"level", "1"}}},
        {"scene_load", {{"name", "InGame"}}},
        // The level start reports the saved "currentLevel" + 1: the level selection raised it to 1.
        {"page_action", {{"page", "inGame"}, {"level", "2"}}},
        {"ad", {{"network", "AdMob"}, {"format", "banner"}, {"call", "show"}}},
        {"analytics", {{"part1", "My_InGame2"}}},
        {"level_start", {{"number", "1"}}},
        // The page is reported to the mediator, then shown.
        {"page_action", {{"page", "levelComplete"}, {"level", "1"}}},
        {"analytics", {{"status", "complete"}, {"part1", "My_LevelComplete1"}}},
        {"page", {{"name", "LevelComplete"}}},
        {"ad_chance", {{"taken", "skipped"}}}, // the sample's threshold 2: the first chance of the run is skipped
    };
    std::ifstream in(tracePath);
    std::string text;
    size_t next = 0;
    double menuAt = -1, menuAdAt = -1, completeAt = -1, chanceAt = -1;
    while (std::getline(in, text) && next < steps.size()) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (!matches(line, steps[next])) continue;
        const double t = line.value("t", 0.0);
        if (steps[next].kind == "scene_load" && line.value("name", "") == "Menu") menuAt = t;
        if (steps[next].kind == "page" && line.value("name", "") == "MenuAd") menuAdAt = t;
        if (steps[next].kind == "page_action" && line.value("page", "") == "levelComplete") completeAt = t;
        if (steps[next].kind == "ad_chance") chanceAt = t;
        ++next;
    }
    ASSERT_EQ(next, steps.size()) << "the trace stops showing the steps at " << steps[next].kind;
    EXPECT_NEAR(menuAdAt - menuAt, 1.2, 0.05) << "the menu ad 1.2 s after the menu scene";
    EXPECT_NEAR(chanceAt - completeAt, 1.5, 0.05) << "the chance LC_Delay after the complete page";
}

TEST(EndToEnd, ABadAdProfileEndsTheRunNamingTheFileAndThePlace) {
    // A folder of its own: the start-up test beside it clears "ads_e2e" when ctest runs both at once.
    const fs::path dir = fs::path(LS_TEST_BINARY_DIR) / "ads_e2e_bad_profile";
    fs::create_directories(dir);
    const fs::path bad = dir / "bad-profile.json";
    std::ofstream(bad) << R"({"AdMob": {"rewarded": {"fillRate": 2}}})";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::vector<std::string> args = {"longshot", "--headless", "--seconds", "0.1", "--content", std::string(LS_SOURCE_DIR) + "/content",
                                     "--ads",    bad.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const int rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ls::resetGameStatics();
    EXPECT_EQ(rc, 3);
    EXPECT_NE(err.find(bad.string()), std::string::npos) << err;
    EXPECT_NE(err.find("$.AdMob.rewarded.fillRate"), std::string::npos) << err;
}

} // namespace
