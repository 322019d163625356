#pragma once
#include <ls/Log.h>
#include <ls/Trace.h>
#include <ls/services/Services.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ls {

// Fresh headless services writing under a clean data folder, the trace recorded, and warning
// and error log lines collected.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::path(LS_TEST_BINARY_DIR) / "services_data" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        resetServicesHeadless(dataDir.string());
        trace().setRecording(true);
        trace().clearRecorded();
        oldSink = setLogSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) problems.push_back(line);
        });
    }
    void TearDown() override {
        setLogSink(std::move(oldSink));
        trace().setRecording(false);
        trace().clearRecorded();
        resetServicesHeadless();
    }

    std::filesystem::path dataDir;
    std::vector<std::string> problems;
    LogSink oldSink;
};

} // namespace ls
