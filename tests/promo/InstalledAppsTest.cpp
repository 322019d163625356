// The installed-app test of the desktop: a configured list, empty by default. The menu's
// more-games icons ask it for their first icon's app when they appear (the real program with
// the sample configuration on loopback), and a bad list names its file and place.
#include "GameModule.h"
#include "Runner.h"
#include "support/SampleConfiguration.h"

#include "support/loopback/LoopbackServer.h"

#include <ls/Content.h>
#include <ls/services/InstalledApps.h>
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

class InstalledAppsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(LS_TEST_BINARY_DIR) / "promo_installed" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The real program on a scenario text; its exit code, its error output in `err`.
    int play(const std::string& scenarioText, const std::vector<std::string>& extra = {}) {
        const fs::path scenario = dir / ("run" + std::to_string(++runs) + ".json");
        std::ofstream(scenario) << scenarioText;
        tracePath = dir / ("run" + std::to_string(runs) + ".jsonl");
        std::vector<std::string> args = {"longshot",        "--headless",      "--scenario",
                                         scenario.string(), "--content",       std::string(LS_SOURCE_DIR) + "/content",
                                         "--trace",         tracePath.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ls::resetGameStatics();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
        testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        ls::resetGameStatics();
        return rc;
    }
    std::vector<nlohmann::json> asked() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            if (j.value("kind", "") == "app_installed") out.push_back(j);
        }
        return out;
    }

    fs::path dir, tracePath;
    std::string err;
    int runs = 0;
};

TEST_F(InstalledAppsTest, TheMenuIconsAskTheListOfTheContentOrOfTheScenario) {
    testsupport::LoopbackServer server;
    testsupport::serveSampleConfiguration(server);
    const std::vector<std::string> config = {"--config-url", server.url("/AdsetupXML.xml")};
    const std::string app = "https://example.com/ridge-runner"; // the sample's first icon link

    struct Row {
        const char* what;
        std::string installedApps; // the scenario's key, "" for none
        bool installed;
    };
    const Row rows[] = {
        {"the content's list (empty)", "", false},
        {"the scenario's list", R"(, "installedApps": [")" + app + "\"]", true},
        {"the scenario's list without it", R"(, "installedApps": ["com.example.other"])", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(play(R"({"seconds": 8, "prefs": {"firstTime": 1})" + row.installedApps + "}", config), 0) << err;
        const auto a = asked();
        ASSERT_EQ(a.size(), 1u) << "once, as the menu's icons appear";
        EXPECT_EQ(a[0].value("package", ""), app);
        EXPECT_EQ(a[0].value("installed", !row.installed), row.installed);
    }
    ls::services().httpImpl.reset(); // its connections end before the server stops
}

TEST_F(InstalledAppsTest, ABadListNamesItsFileAndPlace) {
    struct Row {
        std::string text;
        std::string place; // "" when the list is good
        std::vector<std::string> packages;
    };
    const std::vector<Row> rows = {
        {R"({"installed": ["com.example.a", "org.example.b"]})", "", {"com.example.a", "org.example.b"}},
        {R"({"installed": []})", "", {}},
        {R"([])", "$", {}},
        {R"({"installed": "com.example.a"})", "$.installed", {}},
        {R"({"installed": ["com.example.a", 7]})", "$.installed[1]", {}},
        {R"({"installed": [""]})", "$.installed[0]", {}},
        {R"({"installed": [], "also": []})", "$.also", {}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.text);
        const fs::path file = dir / ("list" + std::to_string(i) + ".json");
        std::ofstream(file) << row.text;
        try {
            const auto packages = ls::loadInstalledApps(file.string());
            EXPECT_EQ(row.place, "") << "read without complaint";
            EXPECT_EQ(packages, row.packages);
        } catch (const ls::ContentError& e) {
            EXPECT_EQ(e.file(), file.string());
            EXPECT_EQ(e.jsonPath(), row.place) << e.what();
        }
    }
    EXPECT_THROW(ls::loadInstalledApps((dir / "missing.json").string()), ls::ContentError);

    // In a scenario: the run does not start.
    EXPECT_NE(play(R"({"seconds": 1, "installedApps": ["com.example.a", 2]})"), 0);
    EXPECT_NE(err.find("run1.json"), std::string::npos) << err;
    EXPECT_NE(err.find("$.installedApps[1]"), std::string::npos) << err;
}

} // namespace
