// The real in-game scene through the command-line runner: the entrance, a held touch on the
// touch pad and its release fire one shot.
#include "Runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(InGameScenario, HoldAndReleaseOnTheTouchPadFiresOneShot) {
    const std::string content = std::string(LS_SOURCE_DIR) + "/content";
    const std::string tracePath = std::string(LS_TEST_BINARY_DIR) + "/ingame-shot-trace.jsonl";
    std::vector<std::string> args = {"longshot", "--scenario", content + "/scenarios/ingame-shot.json", "--content", content,
                                     "--trace",  tracePath};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 0) << err;

    // Exactly one shot, and it spent one of the level's bullets.
    std::ifstream in(tracePath);
    ASSERT_TRUE(in) << tracePath;
    std::vector<nlohmann::json> shots, starts;
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["kind"] == "shot") shots.push_back(e);
        if (e["kind"] == "level_start") starts.push_back(e);
    }
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["weapon"], 0);
    EXPECT_EQ(shots[0]["bullets"].get<int>(), starts[0]["bullets"].get<int>() - 1);
}

} // namespace
