// The store when its file is healthy but the surroundings are not: it cannot be written, cannot
// be read, another game process holds it, its path is too long, its write-ahead log is damaged.
// Nothing committed is lost, nothing healthy is moved aside, and the player hears of it once.
#include "PrefsTestSupport.h"

#include "prefs/SqlitePreferences.h"
#include "prefs/WalCheck.h"

#include <ls/Trace.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <csignal>
#include <functional>
#include <map>

namespace ls {
namespace {

using namespace prefs_test;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

class StoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = openSqlitePreferences(path);
        store->setInt("currentLevel", 7);
        store->setString("isShare", "true");
        store->setIntArray("unlockedX", {0, 500});
    }
    void expectProgress(const PreferenceStore& s) {
        expectHolds(s, "currentLevel", 7);
        expectHolds(s, "isShare", std::string("true"));
        expectHolds(s, "unlockedX", std::vector<int>{0, 500});
    }
    // The store's own files, as bytes, to show that nothing touched them.
    std::string files() const { return readBytes(path) + "|" + readBytes(path + "-wal"); }

    TempDir dir;
    LogCapture log;
    const std::string path = dir.file("prefs.sqlite");
};

// What a store that cannot save does with writes: keeps them for the run, counts them, traces
// them as not saved, and tells its listener once with the reason.
void expectUnsavedWrites(PreferenceStore& store, const std::string& reason) {
    std::vector<std::string> told;
    store.onCannotSave([&](const std::string& why) { told.push_back(why); });
    trace().setRecording(true);
    trace().clearRecorded();
    store.setInt("currentLevel", 8);
    store.setInt("totalCoins", 40);
    const auto lines = trace().ofKind("pref");
    trace().setRecording(false);
    trace().clearRecorded();
    EXPECT_EQ(told, std::vector<std::string>{reason});
    EXPECT_EQ(store.cannotSaveReason(), reason);
    EXPECT_EQ(store.getInt("totalCoins"), 40);
    EXPECT_EQ(store.getInt("currentLevel"), 8);
    EXPECT_EQ(store.failedWrites(), 2);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) EXPECT_EQ(l.num("saved"), 0) << l.toJson();
}

TEST_F(StoreFaultsTest, AStoreThatCannotBeWrittenIsReadAndLeftAsItIs) {
    const std::string before = files();
    SqlitePrefsOptions readOnly;
    readOnly.forceReadOnly = true; // the path a write-protected file takes, also as root
    {
        auto store = openSqlitePreferences(path, readOnly);
        expectProgress(*store);
        expectUnsavedWrites(*store, "the save file is read-only");
    }
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(fs::exists(path + ".broken-1"));
    const auto errors = log.at(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << log.joined(LogLevel::Error);
    EXPECT_NE(errors[0].find(path + " is open read-only (the save file is read-only)"), std::string::npos) << errors[0];
    expectProgress(*openSqlitePreferences(path));
}

// Permissions stop every user but root, so as root each case runs as the nobody user, to whom
// the data folder is handed for the run.
TEST_F(StoreFaultsTest, FilePermissionsAndAReadOnlyFolderOpenTheStoreReadOnly) {
    struct Case {
        const char* name;
        std::string target;
        mode_t mode, restore;
        const char* reason;
    };
    const std::string folder = fs::path(path).parent_path().string();
    const Case cases[] = {
        // No -shm file can be made, so the file is read as it is.
        {"read-only folder", folder, 0555, 0755, "the data folder is read-only"},
        {"write-protected file", path, 0444, 0644, "the save file is read-only"},
    };
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = files();
        ASSERT_EQ(chmod(c.target.c_str(), c.mode), 0);
        auto check = [&] {
            auto store = openSqlitePreferences(path);
            expectProgress(*store);
            expectUnsavedWrites(*store, c.reason);
        };
        if (root) {
            // The child's failures print there; its exit code carries them here.
            const int rc = inChild([&] {
                if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return 77;
                check();
                return ::testing::Test::HasFailure() ? 1 : 0;
            });
            if (rc == 77) {
                chmod(c.target.c_str(), c.restore);
                GTEST_SKIP() << "cannot switch to the nobody user, whom the permissions would stop";
            }
            EXPECT_EQ(rc, 0) << "the store as the nobody user";
        } else {
            check();
        }
        ASSERT_EQ(chmod(c.target.c_str(), c.restore), 0);
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(fs::exists(path + ".broken-1"));
    }
}

// The store of someone else (a run under sudo left it owned by root, mode 0600): not readable,
// so the run keeps its preferences in memory, and the file stays where it is, untouched.
TEST_F(StoreFaultsTest, AStoreThatCannotBeReadIsLeftInPlace) {
    const std::string before = files();
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
    }
    const int rc = inChild([&] {
        // As root, become another user, whom the permissions do stop.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 77;
        LogCapture childLog;
        auto store = openSqlitePreferences(path);
        store->setInt("currentLevel", 1);
        const std::string errors = childLog.joined(LogLevel::Error);
        if (store->cannotSaveReason() != "the save file cannot be opened") return 2;
        if (errors.find("(Permission denied); the file is left as it is") == std::string::npos) return 3;
        return store->failedWrites() == 1 && store->getInt("currentLevel") == 1 ? 0 : 4;
    });
    if (rc == 77) GTEST_SKIP() << "cannot switch to the nobody user to be refused by the file's permissions";
    EXPECT_EQ(rc, 0) << "2: reason, 3: message, 4: the memory store";
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(fs::exists(path + ".broken-1"));
}

TEST_F(StoreFaultsTest, ASecondGameProcessOnTheFolderSaysSoAndNeverWaitsOnWrites) {
    SqlitePrefsOptions slow;
    slow.busyTimeoutMs = 60000; // a write that waited for the lock would hang the test
    auto first = openSqlitePreferences(path, slow);
    auto second = openSqlitePreferences(path, slow);
    expectProgress(*second);
    expectUnsavedWrites(*second, "another Longshot is running");
    EXPECT_NE(log.joined(LogLevel::Error).find("is open read-only (another Longshot is running)"), std::string::npos)
        << log.joined(LogLevel::Error);
    first->setInt("totalCoins", 90);
    EXPECT_EQ(first->failedWrites(), 0);
    first.reset();
    second.reset();
    auto again = openSqlitePreferences(path);
    EXPECT_EQ(again->getInt("totalCoins"), 90);
    EXPECT_EQ(again->cannotSaveReason(), "");
}

// Two processes starting at the same moment on a fresh folder: one saves, the other says that
// another game runs; neither falls back to memory for any other reason.
TEST(StoreRace, TwoProcessesOnAFreshFolder) {
    TempDir dir;
    for (int round = 0; round < 20; ++round) {
        const std::string path = dir.file("round" + std::to_string(round) + "/prefs.sqlite");
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        auto racer = [&](int value) {
            return [&, value] {
                close(go[1]);
                char c;
                if (read(go[0], &c, 1) != 0) return 9; // wait for the start
                if (!std::freopen("/dev/null", "w", stderr)) return 8;
                auto store = openSqlitePreferences(path);
                store->setInt("winner", value);
                if (store->failedWrites() == 0) return 0;
                return store->cannotSaveReason() == "another Longshot is running" ? 1 : 2;
            };
        };
        std::fflush(nullptr);
        pid_t pids[2];
        for (int i = 0; i < 2; ++i) {
            pids[i] = fork();
            if (pids[i] == 0) _exit(racer(i + 1)());
        }
        close(go[0]);
        close(go[1]);
        int results[2];
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            ASSERT_EQ(waitpid(pids[i], &status, 0), pids[i]);
            ASSERT_TRUE(WIFEXITED(status));
            results[i] = WEXITSTATUS(status);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_TRUE(results[0] <= 1 && results[1] <= 1) << results[0] << " " << results[1];
        EXPECT_TRUE(results[0] == 0 || results[1] == 0) << "one of them saves";
        LogCapture quiet;
        const int saved = openSqlitePreferences(path)->getInt("winner");
        EXPECT_TRUE((saved == 1 && results[0] == 0) || (saved == 2 && results[1] == 0)) << saved;
    }
}

TEST_F(StoreFaultsTest, UnchangedWritesCommitNothingUnlessAnEarlierWriteFailed) {
    SqlitePrefsOptions options;
    options.busyTimeoutMs = 20;
    RawDb other(path);
    auto version = [&] { return other.text("PRAGMA data_version"); };
    {
        auto store = openSqlitePreferences(path, options);
        std::string v = version();
        const std::string wal = readBytes(path + "-wal");
        store->setInt("currentLevel", 7);
        store->setString("isShare", "true");
        store->setIntArray("unlockedX", {0, 500});
        EXPECT_EQ(version(), v) << "the same values: no commit";
        EXPECT_EQ(readBytes(path + "-wal"), wal) << "the same values: nothing written";
        // A changed value of each kind is committed at once.
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"int", [&] { store->setInt("currentLevel", 8); }},
            {"string", [&] { store->setString("isShare", "false"); }},
            {"int array",
             [&] {
                 store->setIntArray("unlockedX", {0, 500, 900});
             }},
        };
        for (const auto& [kind, change] : changes) {
            v = version();
            change();
            EXPECT_NE(version(), v) << kind;
        }

        ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        store->setInt("currentLevel", 9); // fails: the value in memory is newer than the file's
        ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
        EXPECT_EQ(store->failedWrites(), 1);
        v = version();
        store->setInt("currentLevel", 9);
        EXPECT_NE(version(), v) << "written again once it can be";
        EXPECT_EQ(store->failedWrites(), 1);
    }
    const auto reopened = openSqlitePreferences(path);
    expectHolds(*reopened, "currentLevel", 9);
    expectHolds(*reopened, "isShare", std::string("false"));
    expectHolds(*reopened, "unlockedX", std::vector<int>{0, 500, 900});
}

// A key is data: its control characters cannot start a log line of their own.
TEST_F(StoreFaultsTest, KeysInLogLinesAreEscaped) {
    SqlitePrefsOptions options;
    options.busyTimeoutMs = 20;
    auto store = openSqlitePreferences(path, options);
    RawDb other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->setInt("coins\n[info] preferences: all saved\r", 1);
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    const auto errors = log.at(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"coins\\x0a[info] preferences: all saved\\x0d\""), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find_first_of("\n\r"), std::string::npos);
}

TEST(StorePath, APathBeyondSqlitesLimitNamesTheLimit) {
    TempDir dir;
    // The longest path that opens, and one byte more. The limit leaves room for "-journal".
    const size_t limit = 512 - 8;
    auto pathOf = [&](size_t length) {
        std::string p = fs::absolute(dir.file("x")).parent_path().string();
        const std::string name = "/prefs.sqlite";
        while (p.size() + name.size() < length) {
            const size_t left = length - p.size() - name.size();
            p += "/" + std::string(left > 101 ? 100 : left - 1, 'd');
        }
        return p + name;
    };
    for (size_t length : {limit, limit + 1}) {
        const std::string p = pathOf(length);
        ASSERT_EQ(p.size(), length);
        LogCapture log;
        auto store = openSqlitePreferences(p);
        store->setInt("currentLevel", 2);
        if (length <= limit) {
            EXPECT_EQ(store->failedWrites(), 0) << log.joined(LogLevel::Error);
        } else {
            EXPECT_EQ(store->cannotSaveReason(), "the data folder's path is too long");
            EXPECT_NE(log.joined(LogLevel::Error).find("is 505 bytes long; SQLite opens a store whose path has at most 504 bytes"),
                      std::string::npos)
                << log.joined(LogLevel::Error);
        }
    }
}

// A full disk: the child mounts a small tmpfs on the data folder in a mount namespace of its own
// and writes until the disk is full. The write that does not fit fails and the player hears
// "the disk is full" once; every write that was saved is in the file when it opens again.
TEST(StoreDisk, AFullDiskFailsWritesAndKeepsEveryCommittedOne) {
    TempDir dir;
    const std::string folder = dir.file("small");
    fs::create_directories(folder);
    const int rc = inChild([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
            return 77;
        LogCapture log;
        const std::string path = folder + "/prefs.sqlite";
        std::map<std::string, std::string> saved;
        std::vector<std::string> told;
        int failed = 0;
        {
            auto store = openSqlitePreferences(path);
            store->onCannotSave([&](const std::string& why) { told.push_back(why); });
            for (int i = 0; i < 2000 && store->failedWrites() < 5; ++i) {
                const std::string key = "level" + std::to_string(i), value = std::string(900, 'a' + i % 26);
                const int before = store->failedWrites();
                store->setString(key, value);
                if (store->failedWrites() == before) saved[key] = value;
                // What a failed write leaves is the value of this run.
                else if (store->getString(key) != value) return 4;
            }
            failed = store->failedWrites();
        }
        std::printf("%zu saved, %d failed; told: %s\n", saved.size(), failed, told.empty() ? "nothing" : told[0].c_str());
        std::fflush(stdout);
        if (failed == 0 || saved.size() < 10) return 2;
        if (told != std::vector<std::string>{"the disk is full"}) return 3;
        if (log.joined(LogLevel::Error).find("database or disk is full") == std::string::npos &&
            log.joined(LogLevel::Error).find("No space left on device") == std::string::npos)
            return 5;
        auto again = openSqlitePreferences(path);
        for (const auto& [key, value] : saved)
            if (again->getString(key) != value) return 6;
        return 0;
    });
    if (rc == 77) GTEST_SKIP() << "mounting a small tmpfs needs a private mount namespace (CAP_SYS_ADMIN)";
    EXPECT_EQ(rc, 0) << "2: nothing failed or too little saved, 3: not told once that the disk is full, 4: the run lost "
                        "the value, 5: the log does not say why, 6: a committed write is lost";
}

// Commits left in the write-ahead log by a killed process, then one flipped bit in an early
// frame: SQLite's recovery quietly stops there; the store says what it dropped.
TEST_F(StoreFaultsTest, ADamagedWriteAheadLogIsReported) {
    const int rc = inChild([&] {
        auto store = openSqlitePreferences(path);
        for (int i = 0; i < 20; ++i) store->setInt("step" + std::to_string(i), i);
        std::raise(SIGKILL);
        return 1;
    });
    ASSERT_EQ(rc, 128 + SIGKILL);
    const std::string wal = path + "-wal";
    const WalReport clean = checkWriteAheadLog(wal);
    EXPECT_EQ(clean.problem, "");
    EXPECT_EQ(clean.keptTransactions, 20);

    std::string bytes = readBytes(wal);
    const size_t frame = 24 + 4096;
    const size_t target = 32 + 10 * frame + 24 + 100; // the page of the 11th frame
    ASSERT_GT(bytes.size(), target);
    bytes[target] = static_cast<char>(bytes[target] ^ 0x10);
    writeBytes(wal, bytes);
    const WalReport damaged = checkWriteAheadLog(wal);
    EXPECT_GT(damaged.droppedTransactions, 0);
    EXPECT_EQ(damaged.keptTransactions + damaged.droppedTransactions, 20);

    auto store = openSqlitePreferences(path);
    const std::string warnings = log.joined(LogLevel::Warning);
    EXPECT_NE(warnings.find(wal + ": frame 11 is damaged: recovery keeps the " + std::to_string(damaged.keptTransactions) +
                            " transactions before it and drops " + std::to_string(damaged.droppedTransactions)),
              std::string::npos)
        << warnings;
    expectProgress(*store);
    EXPECT_TRUE(store->hasKey("step0"));
    EXPECT_FALSE(store->hasKey("step19"));
}

} // namespace
} // namespace ls
