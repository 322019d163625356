#pragma once
// The preference store on one SQLite file (WAL, synchronous=FULL). Every write is its own
// committed transaction; reads come from a cache filled once at open.
#include "prefs/CachedPreferences.h"

#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ls {

struct SqlitePrefsOptions {
    // How long a write waits for another connection's lock before it counts as failed.
    int busyTimeoutMs = 1000;
    // Opens the file read-only as if it could not be written. For tests of that path that must
    // also pass as root, whom file permissions do not stop.
    bool forceReadOnly = false;
};

// openSqlitePreferences with settings; the plain one uses the defaults above.
std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path, const SqlitePrefsOptions& options);

class SqlitePreferences final : public CachedPreferences {
public:
    struct OpenError {
        std::string reason;
        bool broken = false; // the file itself is unusable (not a database, corrupt)
        int code = 0;        // SQLite's result code, when there is one
    };
    // Opens or creates the store at path; readOnlyBecause non-empty opens an existing file for
    // reading only, with that short reason for the player. A file that cannot be written turns
    // out read-only too. Null on failure, with error filled in; nothing on disk is changed then.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path, const SqlitePrefsOptions& options, OpenError& error,
                                                   const std::string& readOnlyBecause = {});
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int failedWrites() const override { return failedWrites_; }
    // Opened for reading only: writes last for this run and count as failed.
    bool readOnly() const { return readOnly_; }
    // Keeps another game process's instance lock (see InstanceLock) for as long as the store lives.
    void keepLock(int fd) { lockFd_ = fd; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };

    explicit SqlitePreferences(std::string path) : path_(std::move(path)) {}
    bool openFile(const SqlitePrefsOptions& options, OpenError& error, bool immutable);
    bool checkAndLoad(OpenError& error, bool& hasTable);
    bool loadAll(OpenError& error);
    void write(const std::string& key, PrefValue value) override;
    // why goes to the log (empty: a read-only store, which said so when it opened).
    void failWrite(const std::string& key, PrefValue value, const std::string& why, const std::string& forPlayer);

    std::string path_;
    bool readOnly_ = false;
    std::string readOnlyBecause_;
    std::set<std::string> unsaved_; // keys whose value here is newer than the file's
    int lockFd_ = -1;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> upsert_; // after db_: finalised first
    int failedWrites_ = 0;
};

} // namespace ls
