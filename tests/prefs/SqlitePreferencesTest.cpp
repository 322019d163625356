// What only the file-backed store does: durability across a kill, moving unreadable files aside,
// failed writes, and where the file goes.
#include "PrefsTestSupport.h"

#include "prefs/SqlitePreferences.h"

#include <ls/Trace.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>

namespace ls {
namespace {

using namespace prefs_test;
namespace fs = std::filesystem;

class SqlitePreferencesTest : public ::testing::Test {
protected:
    TempDir dir;
    LogCapture log;
    // Built from dir, so it must stay declared after it.
    const std::string path = dir.file("prefs.db");
};

TEST_F(SqlitePreferencesTest, CreatesMissingFoldersAndAWalFile) {
    const std::string nested = dir.file("a/b/c/prefs.db");
    {
        auto store = openSqlitePreferences(nested);
        store->setInt("currentLevel", 4);
        EXPECT_EQ(store->failedWrites(), 0);
        // Written through to the file while the store is open, not on close.
        RawDb other(nested);
        // WAL mode is recorded in the file itself, so a second connection sees it as well.
        EXPECT_EQ(other.text("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'currentLevel'"), "4");
    }
    // Opened after both connections above have closed, so the value comes from the file.
    EXPECT_EQ(openSqlitePreferences(nested)->getInt("currentLevel"), 4);
    EXPECT_EQ(log.joined(LogLevel::Error), "");
}

TEST_F(SqlitePreferencesTest, AFolderThatCannotBeMadeGivesAMemoryStore) {
    // A regular file stands where a folder is needed, so creating the parent folder must fail.
    writeBytes(dir.file("blocker"), "a file where the folder should be");
    const std::string blocked = dir.file("blocker/prefs.db");
    auto store = openSqlitePreferences(blocked);
    ASSERT_TRUE(store);
    const auto errors = log.at(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(blocked), std::string::npos) << errors[0];
    // The fallback store still works for this run; only the one logged error shows that nothing is
    // being saved.
    store->setInt("totalCoins", 30);
    EXPECT_EQ(store->getInt("totalCoins"), 30);
    EXPECT_EQ(readBytes(dir.file("blocker")), "a file where the folder should be");
}

TEST_F(SqlitePreferencesTest, AWriteSurvivesSigkillRightAfterItReturns) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = openSqlitePreferences(path);
        for (int i = 1; i <= 50; ++i) store->setInt("totalCoins", i * 10);
        store->setString("isShare", "true");
        store->setIntArray("unlockedX", {0, 250, INT_MIN});
        store->setInt("currentLevel", 12); // the very last write before the marker
        const char marker = store->failedWrites() == 0 ? 'w' : 'f';
        if (write(pipeFds[1], &marker, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(pipeFds[1]);
    char marker = 0;
    const ssize_t got = read(pipeFds[0], &marker, 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "child ended before writing";
    ASSERT_EQ(marker, 'w') << "child saw failed writes";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // No clean close happened: the commits are still only in the write-ahead log.
    EXPECT_TRUE(fs::exists(path + "-wal"));

    auto store = openSqlitePreferences(path);
    EXPECT_EQ(store->getInt("currentLevel"), 12);
    EXPECT_EQ(store->getInt("totalCoins"), 500);
    EXPECT_EQ(store->getString("isShare"), "true");
    EXPECT_EQ(store->getIntArray("unlockedX"), (std::vector<int>{0, 250, INT_MIN}));
    EXPECT_EQ(log.joined(LogLevel::Error), "");
}

// A store of enough rows to span many pages, closed cleanly (everything in the main file).
void writeManyRows(const std::string& path) {
    // 300 values of 200 characters are 60000 bytes, more than 14 pages of 4096. The store closes
    // when the function returns.
    auto store = openSqlitePreferences(path);
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

struct BrokenCase {
    const char* name;
    std::function<void(const std::string& path)> breakIt;
    const char* reason; // part of the logged message
};

TEST_F(SqlitePreferencesTest, AnUnreadableFileIsMovedAsideAndAFreshStoreMade) {
    const BrokenCase cases[] = {
        {"garbage bytes",
         [](const std::string& p) {
             writeBytes(p, std::string(5000, '\x5a'));
             writeBytes(p + "-wal", "not a wal either");
         },
         "not a database"},
        {"truncated",
         [](const std::string& p) {
             writeManyRows(p);
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         "malformed"},
        {"corrupt page",
         [](const std::string& p) {
             writeManyRows(p);
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 8u * 4096);
             // Scribble over the header and cells of a page in the middle.
             for (size_t i = 5 * 4096; i < 5 * 4096 + 300; ++i) bytes[i] = static_cast<char>(0xff - i % 7);
             writeBytes(p, bytes);
         },
         "quick_check: Page 6"},
        {"a prefs table of another shape",
         [](const std::string& p) {
             RawDb other(p);
             other.exec("CREATE TABLE prefs(name TEXT, data BLOB)");
         },
         "not a preference store"},
        {"another program's database",
         [](const std::string& p) {
             RawDb other(p);
             other.exec("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
         },
         "not a preference store"},
        {"a folder in the way", [](const std::string& p) { fs::create_directories(p + "/inside"); }, "in the way"},
        {"a FIFO in the way", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "in the way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string p = caseDir.file("prefs.db");
        c.breakIt(p);
        const bool hadWal = fs::exists(p + "-wal");
        const std::string before = fs::is_regular_file(p) ? readBytes(p) : "";
        const std::string walBefore = hadWal ? readBytes(p + "-wal") : "";

        LogCapture caseLog;
        {
            auto store = openSqlitePreferences(p);
            ASSERT_TRUE(store);
            const auto errors = caseLog.at(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u) << caseLog.joined(LogLevel::Error);
            EXPECT_NE(errors[0].find(p + " is unreadable"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(p + ".broken-1"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
            expectAbsent(*store, "key1");
            store->setInt("currentLevel", 2);
            EXPECT_EQ(store->failedWrites(), 0);
        }
        // The broken file is kept as it was; the fresh one works across a reopen.
        ASSERT_TRUE(fs::exists(p + ".broken-1"));
        if (!before.empty()) {
            EXPECT_TRUE(readBytes(p + ".broken-1") == before);
        }
        if (hadWal) {
            EXPECT_EQ(readBytes(p + ".broken-1-wal"), walBefore);
        }
        EXPECT_EQ(openSqlitePreferences(p)->getInt("currentLevel"), 2);
        EXPECT_EQ(caseLog.at(LogLevel::Error).size(), 1u);
        EXPECT_FALSE(fs::exists(p + ".broken-2"));
    }
}

TEST_F(SqlitePreferencesTest, MovingAsideTakesTheFirstFreeNumber) {
    writeBytes(path + ".broken-1", "older");
    // Only the log file of number 2 exists, yet that is enough to make the number taken, so the
    // next free one is 3.
    writeBytes(path + ".broken-2-wal", "older wal");
    writeBytes(path, "junk that is not a database, long enough to have a header.............");
    auto store = openSqlitePreferences(path);
    EXPECT_EQ(readBytes(path + ".broken-1"), "older");
    EXPECT_EQ(readBytes(path + ".broken-2-wal"), "older wal");
    EXPECT_FALSE(fs::exists(path + ".broken-2"));
    EXPECT_EQ(readBytes(path + ".broken-3").substr(0, 4), "junk");
    EXPECT_NE(log.joined(LogLevel::Error).find(path + ".broken-3"), std::string::npos) << log.joined(LogLevel::Error);
}

TEST_F(SqlitePreferencesTest, AWriteBlockedByAnotherWriterFailsLoudlyAndKeepsTheOldValue) {
    SqlitePrefsOptions options;
    options.busyTimeoutMs = 50;
    {
        auto store = openSqlitePreferences(path, options);
        store->setInt("totalCoins", 100);
        store->setString("isFbLike", "false");

        RawDb locker(path);
        ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        trace().setRecording(true);
        trace().clearRecorded();
        store->setInt("totalCoins", 250);
        const auto traced = trace().ofKind("pref");
        trace().setRecording(false);
        trace().clearRecorded();

        EXPECT_EQ(store->failedWrites(), 1);
        EXPECT_EQ(store->getInt("totalCoins"), 250); // kept for this run
        ASSERT_EQ(traced.size(), 1u);
        ASSERT_TRUE(traced[0].has("saved"));
        EXPECT_EQ(traced[0].num("saved"), 0);
        const auto errors = log.at(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"totalCoins\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("database is locked"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

        // Once the lock is gone the store writes again.
        ASSERT_EQ(locker.exec("ROLLBACK"), SQLITE_OK);
        store->setString("isFbLike", "true");
        EXPECT_EQ(store->failedWrites(), 1);
    }
    auto reopened = openSqlitePreferences(path, options);
    EXPECT_EQ(reopened->getInt("totalCoins"), 100);
    EXPECT_EQ(reopened->getString("isFbLike"), "true");
    EXPECT_EQ(log.at(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(fs::exists(path + ".broken-1"));
}

TEST_F(SqlitePreferencesTest, RowsItCannotReadAreSkippedNotLost) {
    {
        auto store = openSqlitePreferences(path);
        store->setInt("good", 1);
    }
    {
        RawDb other(path);
        // Each row fails in its own way: an unknown kind, text where an int belongs, 4294967296,
        // which is one more than 32 bits can hold, and a 3-byte blob that cannot be split into
        // 4-byte ints.
        ASSERT_EQ(other.exec("INSERT INTO prefs VALUES('future', 9, 'x'), ('notInt', 1, 'seven'), "
                             "('tooBig', 1, 4294967296), ('oddBlob', 3, x'010203')"),
                  SQLITE_OK);
    }
    auto store = openSqlitePreferences(path);
    expectHolds(*store, "good", 1);
    for (const char* key : {"future", "notInt", "tooBig", "oddBlob"}) expectAbsent(*store, key);
    // One warning for each of the four rows, and no error, since the rest of the file is still
    // used.
    EXPECT_EQ(log.at(LogLevel::Warning).size(), 4u) << log.joined(LogLevel::Warning);
    EXPECT_EQ(log.joined(LogLevel::Error), "");
    store.reset();
    RawDb other(path);
    // The good row and the four skipped ones are all still in the file.
    EXPECT_EQ(other.text("SELECT count(*) FROM prefs"), "5");
}

} // namespace
} // namespace ls
