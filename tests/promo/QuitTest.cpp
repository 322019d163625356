// Quitting from the privacy notice and from the exit page through the real program: the run
// ends by itself in the frame of the tap (long before its scenario's end), the engine shuts
// down and the preference store file keeps everything written up to the tap, which the next
// start reads.
#include "GameModule.h"
#include "Runner.h"

#include <ls/Preferences.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int rc = -1;
    std::vector<nlohmann::json> trace;
    double lastRealTime() const { return trace.empty() ? -1 : trace.back().value("rt", -1.0); }
    // Real time of the first event of a kind with the given name field (any name when empty).
    double at(const std::string& kind, const std::string& name = "") const {
        for (const auto& e : trace)
            if (e.value("kind", "") == kind && (name.empty() || e.value("name", "") == name)) return e.value("rt", -1.0);
        return -1;
    }
};

class QuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(LS_TEST_BINARY_DIR) / "promo_quit" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    // One start of the game over the test's data folder, playing `inputs` within 30 s.
    RunResult play(const std::string& inputs) {
        const fs::path scenario = dir / ("run" + std::to_string(++runs) + ".json");
        const fs::path tracePath = dir / ("run" + std::to_string(runs) + ".jsonl");
        std::ofstream(scenario) << R"({"seconds": 30, "inputs": [)" << inputs << "]}";
        std::vector<std::string> args = {"longshot",   "--headless",
                                         "--scenario", scenario.string(),
                                         "--content",  std::string(LS_SOURCE_DIR) + "/content",
                                         "--data-dir", (dir / "data").string(),
                                         "--trace",    tracePath.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ls::resetGameStatics();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        RunResult r;
        r.rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        ls::resetGameStatics();
        if (r.rc != 0) ADD_FAILURE() << err;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
        return r;
    }
    // The store runs in WAL mode: its write-ahead log is folded in and removed only when the
    // store is closed, so a run that was cut off leaves it behind.
    bool storeClosedCleanly() const { return fs::exists(dir / "data/prefs.sqlite") && !fs::exists(dir / "data/prefs.sqlite-wal"); }
    // The store file as the next start opens it.
    std::unique_ptr<ls::PreferenceStore> store() { return ls::openSqlitePreferences((dir / "data/prefs.sqlite").string()); }

    fs::path dir;
    int runs = 0;
};

const char* const kPrivacy = "/AdScript/Canvas/PrivacyPopup/Window/";
const char* const kExit = "/AdScript/Canvas/ExitPopUp";

std::string click(double at, const std::string& object) {
    return R"({"at": )" + std::to_string(at) + R"(, "type": "click", "object": ")" + object + "\"}";
}

TEST_F(QuitTest, DecliningThePrivacyNoticeEndsTheRunAndTheNoticeComesBack) {
    const RunResult first = play(click(1.0, std::string(kPrivacy) + "Decline"));
    EXPECT_EQ(first.rc, 0);
    EXPECT_NEAR(first.at("app_quit"), 1.0, 0.05);
    EXPECT_LT(first.lastRealTime(), 1.1) << "the run ended with the tap";
    EXPECT_TRUE(storeClosedCleanly());
    EXPECT_FALSE(store()->hasKey("firstTime"));

    const RunResult second = play(click(1.0, std::string(kPrivacy) + "Accept"));
    EXPECT_GE(second.at("page", "PrivacyPopup"), 0) << "shown again at the next start";
    EXPECT_GT(second.lastRealTime(), 29) << "accepting does not quit";
    EXPECT_EQ(store()->getInt("firstTime"), 1);

    const RunResult third = play("");
    EXPECT_LT(third.at("page", "PrivacyPopup"), 0) << "accepted for good";
}

TEST_F(QuitTest, QuittingFromTheExitPageKeepsWhatWasStoredJustBefore) {
    const RunResult run = play(click(1.0, std::string(kPrivacy) + "Accept") + R"(, {"at": 1.5, "type": "show", "object": ")" + kExit +
                               "\"}, " + click(2.0, std::string(kExit) + "/Window/Rate") + ", " +
                               click(2.0 + 1.0 / 60, std::string(kExit) + "/Window/Quit"));
    EXPECT_EQ(run.rc, 0);
    EXPECT_NEAR(run.at("app_quit"), 2.0 + 1.0 / 60, 0.05);
    EXPECT_LT(run.lastRealTime(), 2.1);
    EXPECT_TRUE(storeClosedCleanly());
    const auto prefs = store();
    EXPECT_EQ(prefs->getInt("firstTime"), 1);
    EXPECT_EQ(prefs->getInt("ratedone"), 1) << "written one frame before the quit";
    // While a store is open and has written, the log is there.
    prefs->setInt("ratedone", 1);
    EXPECT_FALSE(storeClosedCleanly());
}

} // namespace
