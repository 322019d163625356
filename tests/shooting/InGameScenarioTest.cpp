// The real in-game scene through the command-line runner: the entrance, a held touch on the
// touch pad and its release fire one shot.
#include "Runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(InGameScenario, HoldAndReleaseOnTheTouchPadFiresOneShot) {
    const std::string content = std::string(LS_SOURCE_DIR) + "/content";
    std::vector<std::string> args = {"longshot", "--scenario", content + "/scenarios/ingame-shot.json", "--content", content};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 0) << err;
}

} // namespace
