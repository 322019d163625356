#pragma once
// Shared helpers of the preference tests: a scratch folder per test and a log catcher.
#include <ls/Log.h>
#include <ls/Preferences.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace ls::prefs_test {

// An empty folder under the build tree, named after the running test; removed afterwards.
class TempDir {
public:
    TempDir() {
        // There is no current test outside a running one, so a TempDir must be created inside a
        // test or as a fixture member.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Typed suites have a slash in their name, as in PreferenceStoreTest/Memory, which would
        // otherwise create a nested folder.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps parallel runs apart. Within one test the name is always the same,
        // so a second TempDir there empties and reuses the first one's folder.
        path_ = std::filesystem::path(LS_TEST_BINARY_DIR) / "prefs-tmp" / (name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which would end the program
        // if it left a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, which is why copying is disabled. Lines are not
        // passed on to the previous sink, so an inner capture hides them from an outer one.
        previous_ = setLogSink([this](LogLevel level, const std::string& line) { lines_.push_back({level, line}); });
    }
    // Nested captures must end in reverse order for the right sink to come back.
    ~LogCapture() { setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> at(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    // Gives an empty string when nothing was logged, so a comparison with "" prints the unexpected
    // lines on failure.
    std::string joined(LogLevel level) const {
        std::string out;
        for (const auto& l : at(level)) out += l + "\n";
        return out;
    }

private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogSink previous_;
    std::vector<Line> lines_;
};

// A plain second connection to the same file, as another program would hold it.
class RawDb {
public:
    explicit RawDb(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Runs f in a forked child; its return value is the exit code (128 + signal when killed).
inline int inChild(const std::function<int()>& f) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(f());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened reads as an empty string.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What a key should hold; every getter is checked against it.
using Held = std::variant<int, std::string, std::vector<int>>;

// The defaults passed in are unusual values, so a getter that falls back cannot be mistaken for
// one that found 0 or an empty string. Getters of the other kinds must fall back too: no
// conversion takes place.
inline void expectHolds(const PreferenceStore& store, const std::string& key, const Held& want) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store.hasKey(key));
    if (const int* i = std::get_if<int>(&want)) {
        EXPECT_EQ(store.kind(key), PrefKind::Int);
        EXPECT_EQ(store.getInt(key, -12345), *i);
        EXPECT_EQ(store.getString(key, "dflt"), "dflt");
        EXPECT_TRUE(store.getIntArray(key).empty());
    } else if (const std::string* s = std::get_if<std::string>(&want)) {
        EXPECT_EQ(store.kind(key), PrefKind::String);
        EXPECT_EQ(store.getInt(key, -12345), -12345);
        EXPECT_EQ(store.getString(key, "dflt"), *s);
        EXPECT_TRUE(store.getIntArray(key).empty());
    } else {
        EXPECT_EQ(store.kind(key), PrefKind::IntArray);
        EXPECT_EQ(store.getInt(key, -12345), -12345);
        EXPECT_EQ(store.getString(key, "dflt"), "dflt");
        EXPECT_EQ(store.getIntArray(key), std::get<std::vector<int>>(want));
    }
}

// Checks every getter as well as hasKey, so a leftover value of any kind is noticed.
inline void expectAbsent(const PreferenceStore& store, const std::string& key) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_FALSE(store.hasKey(key));
    EXPECT_EQ(store.kind(key), PrefKind::None);
    EXPECT_EQ(store.getInt(key, -12345), -12345);
    EXPECT_EQ(store.getString(key, "dflt"), "dflt");
    EXPECT_TRUE(store.getIntArray(key).empty());
}

} // namespace ls::prefs_test
