// Store faults through the real program: what the player sees (the progress, one toast) and
// that nothing committed is lost, with a file-size limit, a read-only data folder and a second
// game holding the data folder.
#include "LongshotProcess.h"

#include <ls/Content.h>
#include <ls/Log.h>
#include <ls/Preferences.h>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string content() { return std::string(LS_SOURCE_DIR) + "/content"; }

std::vector<ls::Value> traceOf(const fs::path& p, const std::string& kind) {
    std::ifstream in(p);
    std::vector<ls::Value> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        ls::Value v = ls::parseJson(line, p.string());
        if (v.find("kind")->asString() == kind) out.push_back(std::move(v));
    }
    return out;
}

bool saved(const ls::Value& pref) {
    const ls::Value* s = pref.find("saved");
    return s && s->isBool() && s->asBool();
}

class StoreFaultRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(LS_TEST_BINARY_DIR) / "store-faults" / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    std::string store() const { return (dir / "data" / "prefs.sqlite").string(); }
    std::string tracePath() const { return (dir / "trace.jsonl").string(); }
    // A player with levels 1 to 3 open and some coins.
    void seedProgress() {
        auto prefs = ls::openSqlitePreferences(store());
        prefs->setInt("currentLevel", 3);
        prefs->setInt("totalCoins", 250);
    }
    // From the menu into level 3, which only a player with that progress can open.
    std::string levelThreeScenario() {
        const fs::path p = dir / "level3.json";
        std::ofstream(p) << R"({"scene": "Menu", "seconds": 8, "seed": 3, "inputs": [
            {"at": 0.5, "type": "click", "object": "/Canvas/MainMenu/Play"},
            {"at": 1.0, "type": "click", "object": "/Canvas/LevelSelection/Grid/Content/Level_3"}],
          "expect": [{"kind": "level_start", "number": 3}]})";
        return p.string();
    }
    struct Writes {
        int saved = 0, failed = 0;
        std::set<std::string> failedKeys;
    };
    // The pref lines of a trace, and a check that the last value of every key the trace calls
    // saved is in the store at storePath.
    Writes expectSavedWritesIn(const std::string& storePath, const std::string& tracePathOfRun) {
        std::map<std::string, ls::Value> lastSaved;
        Writes w;
        for (const auto& p : traceOf(tracePathOfRun, "pref")) {
            if (saved(p)) {
                lastSaved[p.find("key")->asString()] = p;
                ++w.saved;
            } else {
                ++w.failed;
                w.failedKeys.insert(p.find("key")->asString());
            }
        }
        if (lastSaved.empty()) return w;
        auto file = ls::openSqlitePreferences(storePath);
        for (const auto& [key, line] : lastSaved) {
            SCOPED_TRACE(key);
            if (line.find("value") && line.find("value")->isNumber())
                EXPECT_EQ(file->getInt(key, -99999), static_cast<int>(line.find("value")->asNumber()));
            else EXPECT_TRUE(file->hasKey(key));
        }
        return w;
    }
    std::vector<std::string> toasts() { return toasts(tracePath()); }
    std::vector<std::string> toasts(const std::string& tracePathOfRun) {
        std::vector<std::string> out;
        for (const auto& t : traceOf(tracePathOfRun, "toast")) out.push_back(t.find("text")->asString());
        return out;
    }
    fs::path dir;
};

// A file-size limit (ulimit -f) below what the run writes: the writes that meet it fail and are
// told, the game is not killed, and everything written before them is in the file.
TEST_F(StoreFaultRun, AFileSizeLimitFailsWritesInsteadOfKillingTheGame) {
    lstest::ProcessOptions limited;
    limited.fileSizeLimit = 40 * 1024;
    limited.timeoutSeconds = 60;
    const lstest::ProcessResult r = lstest::runLongshotProcess({"--scenario", content() + "/scenarios/e2e-menu-level.json", "--content",
                                                                content(), "--data-dir", (dir / "data").string(), "--trace", tracePath()},
                                                               limited);
    ASSERT_FALSE(r.setUpFailed);
    ASSERT_EQ(r.signal, 0) << r.describe();
    // The scenario asks for its progress to be saved: it is not, and it says so.
    EXPECT_EQ(r.exitCode, 1) << r.describe();
    EXPECT_NE(r.out.find("preference write(s) could not be saved"), std::string::npos) << r.out;
    EXPECT_EQ(toasts(), std::vector<std::string>{"Progress cannot be saved: the save file has reached the file-size limit."});

    const Writes w = expectSavedWritesIn(store(), tracePath());
    EXPECT_GT(w.failed, 0);
    EXPECT_GT(w.saved, 0);
}

// A nearly full disk: the data folder is a small tmpfs, mounted by a helper process in a mount
// namespace of its own (as root), which runs the game there and copies the store out before the
// namespace and its tmpfs go away. Over a range of sizes the disk fills at different writes;
// at each, the failed writes are told (one toast, exit 1) and the saved ones are in the file.
TEST_F(StoreFaultRun, AFullDiskFailsWritesAndKeepsTheCommittedOnes) {
    bool split = false; // some size saved part of the run and failed the rest
    for (int kib = 64; kib <= 192; kib += 16) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        const fs::path after = dir / ("after-" + std::to_string(kib));
        const std::string trace = (dir / ("trace-" + std::to_string(kib) + ".jsonl")).string();
        fs::create_directories(after);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::fflush(nullptr);
        const pid_t helper = fork();
        if (helper == 0) {
            const std::string data = (dir / "data").string(), size = "size=" + std::to_string(kib) + "k";
            if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", data.c_str(), "tmpfs", 0, size.c_str()) != 0)
                _exit(77);
            lstest::ProcessOptions options;
            options.timeoutSeconds = 60;
            const lstest::ProcessResult r = lstest::runLongshotProcess(
                {"--scenario", content() + "/scenarios/e2e-menu-level.json", "--content", content(), "--data-dir", data, "--trace", trace},
                options);
            std::ofstream(after / "run.txt") << r.describe() << "\n--- stdout:\n" << r.out;
            for (const char* suffix : {"", "-wal"}) {
                std::error_code ec;
                fs::copy_file(store() + suffix, after / (std::string("prefs.sqlite") + suffix), ec);
            }
            _exit(r.timedOut ? 250 : r.signal ? 200 + r.signal : r.exitCode);
        }
        int status = 0;
        ASSERT_EQ(waitpid(helper, &status, 0), helper);
        ASSERT_TRUE(WIFEXITED(status));
        const int rc = WEXITSTATUS(status);
        if (rc == 77) GTEST_SKIP() << "mounting a small tmpfs needs a private mount namespace (CAP_SYS_ADMIN)";
        const std::string run = lstest::slurpFile((after / "run.txt").string());
        const Writes w = expectSavedWritesIn((after / "prefs.sqlite").string(), trace);
        ASSERT_GT(w.saved + w.failed, 0) << run;
        EXPECT_TRUE(rc == 0 || rc == 1) << run;
        if (w.failed == 0) {
            EXPECT_EQ(rc, 0) << run;
            EXPECT_EQ(toasts(trace), std::vector<std::string>{});
            continue;
        }
        EXPECT_NE(run.find(std::to_string(w.failed) + " preference write(s) could not be saved"), std::string::npos) << run;
        EXPECT_EQ(toasts(trace), std::vector<std::string>{"Progress cannot be saved: the disk is full."});
        // The scenario expects these two saved: when one was not, it must not pass.
        if (w.failedKeys.count("currentLevel") || w.failedKeys.count("totalCoins")) {
            EXPECT_EQ(rc, 1) << run;
            EXPECT_EQ(run.find("expectations met"), std::string::npos) << run;
        }
        split = split || w.saved > 0;
    }
    EXPECT_TRUE(split) << "no size between 64 and 192 KiB let part of the run's writes in";
}

// The data folder is read-only (as root: a private read-only bind mount, which binds root too).
TEST_F(StoreFaultRun, AReadOnlyDataFolderShowsTheProgressAndSavesNothing) {
    seedProgress();
    const std::string before = lstest::slurpFile(store());
    lstest::ProcessOptions options;
    options.timeoutSeconds = 60;
    const bool root = geteuid() == 0;
    if (root) options.readOnlyFolder = (dir / "data").string();
    else ASSERT_EQ(chmod((dir / "data").c_str(), 0555), 0);
    const lstest::ProcessResult r = lstest::runLongshotProcess(
        {"--scenario", levelThreeScenario(), "--content", content(), "--data-dir", (dir / "data").string(), "--trace", tracePath()},
        options);
    if (!root) chmod((dir / "data").c_str(), 0755);
    if (r.setUpFailed) GTEST_SKIP() << "as root this needs a private mount namespace (CAP_SYS_ADMIN) for a read-only bind mount";

    EXPECT_EQ(r.exitCode, 0) << "level 3 opens: the stored progress is there\n" << r.describe();
    EXPECT_NE(r.err.find("is open read-only (the data folder is read-only)"), std::string::npos) << r.err;
    EXPECT_EQ(toasts(), std::vector<std::string>{"Progress cannot be saved: the data folder is read-only."});
    const auto prefs = traceOf(tracePath(), "pref");
    EXPECT_FALSE(prefs.empty());
    for (const auto& p : prefs) EXPECT_FALSE(saved(p)) << p.dump();
    EXPECT_EQ(lstest::slurpFile(store()), before);
    EXPECT_FALSE(fs::exists(store() + ".broken-1"));
}

// Another game process holds the data folder: this one opens the progress read-only at once.
TEST_F(StoreFaultRun, ASecondGameOnTheDataFolderSaysAnotherIsRunning) {
    seedProgress();
    ls::LogSink previous = ls::setLogSink([](ls::LogLevel, const std::string&) {});
    auto first = ls::openSqlitePreferences(store()); // holds the folder while the game runs
    lstest::ProcessOptions options;
    options.timeoutSeconds = 60;
    const lstest::ProcessResult r = lstest::runLongshotProcess(
        {"--scenario", levelThreeScenario(), "--content", content(), "--data-dir", (dir / "data").string(), "--trace", tracePath()},
        options);
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_NE(r.err.find("is open read-only (another Longshot is running)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("database is locked"), std::string::npos) << r.err;
    EXPECT_EQ(toasts(), std::vector<std::string>{"Progress cannot be saved: another Longshot is running."});
    first->setInt("totalCoins", 300);
    EXPECT_EQ(first->failedWrites(), 0);
    ls::setLogSink(previous);
}

} // namespace
