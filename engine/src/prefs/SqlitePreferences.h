#pragma once
// The preference store on one SQLite file (WAL, synchronous=FULL). Every write is its own
// committed transaction; reads come from a cache filled once at open.
#include "prefs/CachedPreferences.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ls {

struct SqlitePrefsOptions {
    // How long a write waits for another connection's lock before it counts as failed.
    int busyTimeoutMs = 1000;
};

// openSqlitePreferences with settings; the plain one uses the defaults above.
std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path, const SqlitePrefsOptions& options);

class SqlitePreferences final : public CachedPreferences {
public:
    struct OpenError {
        std::string reason;
        bool broken = false;  // the file itself is unusable (not a database, corrupt)
    };
    // Opens or creates the store at path. Null on failure, with error filled in; nothing on disk
    // is changed in that case.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path, const SqlitePrefsOptions& options,
                                                   OpenError& error);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int failedWrites() const override { return failedWrites_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };

    explicit SqlitePreferences(std::string path) : path_(std::move(path)) {}
    bool openFile(const SqlitePrefsOptions& options, OpenError& error);
    bool loadAll(OpenError& error);
    void write(const std::string& key, PrefValue value) override;

    std::string path_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> upsert_;  // after db_: finalised first
    int failedWrites_ = 0;
};

} // namespace ls
