// The command-line runner: options and scenarios are checked with clear messages, the sample
// runs, and a fixed seed gives the same trace every time.
#include "Runner.h"
#include "support/TextFiles.h"

#include "support/TestPictures.h"
#include "support/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Calls the runner in this process and returns its exit code. Both captures end before the return,
// so the caller's own assertion messages still reach the console; stdout is dropped and stderr
// goes to err when given.
int run(std::vector<std::string> args, std::string* err = nullptr) {
    // The program name takes argv[0]. It goes in before the pointers are taken, because an insert
    // moves the strings.
    args.insert(args.begin(), "longshot");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int rc = ls::runLongshot(static_cast<int>(argv.size()), argv.data());
    const std::string e = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    if (err) *err = e;
    return rc;
}

std::string content() { return std::string(LS_SOURCE_DIR) + "/content"; }

fs::path tmp(const std::string& name) {
    fs::path d = fs::path(LS_TEST_BINARY_DIR) / "runner";
    fs::create_directories(d);
    return d / name;
}

using testsupport::slurp;

TEST(Runner, BadInputGetsAClearMessageAndANonZeroExit) {
    std::ofstream(tmp("bad-type.json")) << R"({"scene":"Sample","inputs":[{"at":1,"type":"wiggle","x":1,"y":2}]})";
    std::ofstream(tmp("bad-json.json")) << R"({"scene": "Sample",, })";
    std::ofstream(tmp("bad-key.json")) << R"({"scene": "Sample", "secs": 3})";
    struct Case {
        std::vector<std::string> args;
        int rc;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--seconds", "nope"}, 2, "--seconds needs a positive number"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"--zone", "Mars/Olympus_Mons"}, 2, "--zone: unknown time zone \"Mars/Olympus_Mons\""},
        {{"--clock", "2026-02-30 10:00:00"}, 2, "--clock needs a universal time"},
        {{"--scenario"}, 2, "needs a value"},
        {{"--scenario", tmp("bad-type.json").string()}, 2, "$.inputs[0].type: unknown input \"wiggle\""},
        {{"--scenario", tmp("bad-json.json").string()}, 2, "invalid JSON"},
        {{"--scenario", tmp("bad-key.json").string()}, 2, "$.secs: unknown key"},
        {{"--scenario", tmp("missing.json").string()}, 2, "cannot open the file"},
        {{"--headless", "--content", content(), "--scene", "NoSuchScene", "--seconds", "0.1"}, 2, "no scene \"NoSuchScene\""},
        {{"--config-url", "file:///etc/passwd"}, 2, "--config-url needs an http:// or https:// address"},
        {{"--config-url"}, 2, "needs a value"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.args, &err), c.rc) << c.args[0];
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(Runner, SampleScenarioMeetsItsExpectationsAndIsDeterministic) {
    const std::string scenario = content() + "/scenarios/sample.json";
    ASSERT_EQ(run({"--scenario", scenario, "--content", content(), "--trace", tmp("a.jsonl").string()}), 0);
    ASSERT_EQ(run({"--scenario", scenario, "--content", content(), "--trace", tmp("b.jsonl").string()}), 0);
    const std::string a = slurp(tmp("a.jsonl")), b = slurp(tmp("b.jsonl"));
    // Two missing traces would also compare equal, so the first must have content.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b) << "same seed, same step: the same trace";
    EXPECT_NE(a.find("\"kind\":\"scene_load\""), std::string::npos);
}

TEST(Runner, UnmetExpectationFailsTheRun) {
    // The scenario has no inputs, so no sample_press should occur; the entry gives no count and
    // the message shows 1 being required. An unmet expectation exits with 1, while the bad input
    // above exits with 2.
    std::ofstream(tmp("unmet.json")) << R"({"scene":"Sample","seconds":0.5,"expect":[{"kind":"sample_press"}]})";
    std::string err;
    EXPECT_EQ(run({"--scenario", tmp("unmet.json").string(), "--content", content()}, &err), 1);
    EXPECT_NE(err.find("expected 1x sample_press"), std::string::npos) << err;
}

TEST(Runner, TheConfigurationAddressAndReachabilityComeFromTheCommandLineOrTheScenario) {
    testsupport::LoopbackServer server;
    server.serve("/AdsetupXML.xml", "<CorvaneGames><AdId_Details MenuAdActive=\"2\"/></CorvaneGames>", "text/xml");
    const std::string url = server.url("/AdsetupXML.xml");
    std::ofstream(tmp("config-offline.json")) << R"({"seconds": 6, "online": false, "configUrl": ")" << url << R"("})";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* document; // the config_document line holds this
    } cases[] = {
        {"--config-url", {"--headless", "--seconds", "6", "--config-url", url}, "\"ok\":true"},
        {"scenario, offline", {"--scenario", tmp("config-offline.json").string()}, "\"reason\":\"the device is offline\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--content", content(), "--trace", tmp("config.jsonl").string()});
        ASSERT_EQ(run(args), 0);
        const std::string trace = slurp(tmp("config.jsonl"));
        const size_t doc = trace.find("\"kind\":\"config_document\"");
        ASSERT_NE(doc, std::string::npos) << trace;
        EXPECT_NE(trace.substr(doc, trace.find('\n', doc) - doc).find(k.document), std::string::npos) << trace;
        EXPECT_NE(trace.find("\"kind\":\"config_menu_check\""), std::string::npos);
    }
    EXPECT_EQ(server.hits("/AdsetupXML.xml"), 1);
}

} // namespace
