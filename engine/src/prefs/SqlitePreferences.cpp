/*
 * Persists preferences in a one-table SQLite file and keeps a copy of them in memory. Opening
 * checks the file, loads its rows, and only then sets the journal mode, creates a missing table
 * and prepares the upsert that every later write reuses. A failed open says whether the file
 * itself is at fault: if so, it is renamed and a fresh one is tried once; otherwise it stays in
 * place. When no database can be opened the caller receives a memory-only store instead.
 */
#include "prefs/SqlitePreferences.h"

#include "prefs/MemoryPreferences.h"

#include <ls/Log.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace ls {
namespace {

namespace fs = std::filesystem;

using Stmt = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Extended result codes carry the primary code in their low byte, so SQLITE_CORRUPT_VTAB (267)
// masks to SQLITE_CORRUPT (11) and counts as broken too.
bool isBrokenCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string sqliteMessage(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The connection's message describes its last SQLite call. When write sets SQLITE_TOOBIG
    // itself, that call had succeeded, so the text has to come from rc.
    if (msg.empty() || msg == "not an error") msg = sqlite3_errstr(rc);
    return msg;
}

// Runs a parameterless statement to the end; the first column of each row goes to rows.
int run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Takes ownership before rc is checked; finalizing a null statement does nothing, so the early
    // return needs no special case.
    Stmt stmt(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (!rows) continue;
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
        rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // SQLITE_DONE becomes SQLITE_OK so that callers compare against a single success code.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Int arrays are stored as little-endian int32 blobs.
std::vector<unsigned char> encodeInts(const std::vector<int>& values) {
    std::vector<unsigned char> out(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) {
        // Shifting the unsigned form gives the same bytes on any host: 258 becomes 02 01 00 00,
        // and -1 becomes four ff bytes.
        const auto u = static_cast<uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<unsigned char>(u >> (8 * b));
    }
    return out;
}

std::vector<int> decodeInts(const unsigned char* data, size_t bytes) {
    // The division drops a trailing partial int; loadAll rejects such blobs before calling this.
    std::vector<int> out(bytes / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(data[i * 4 + b]) << (8 * b);
        out[i] = static_cast<int>(u);
    }
    return out;
}

bool pathExists(const std::string& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing still counts as
    // occupying the name.
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames path and its -wal/-shm files to path.broken-N (first free N). Empty on failure, with why.
std::string moveAside(const std::string& path, std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = path + ".broken-" + std::to_string(n);
        // A number is free only when all three names are, otherwise a rename could replace a file
        // kept from an earlier failure.
        if (pathExists(aside) || pathExists(aside + "-wal") || pathExists(aside + "-shm")) continue;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string from = path + suffix;
            // The -wal and -shm files may be absent, but the main file is always tried, so its
            // absence is reported as an error.
            if (*suffix && !pathExists(from)) continue;
            std::error_code ec;
            fs::rename(from, aside + suffix, ec);
            if (ec) {
                why = "cannot rename " + from + " to " + aside + suffix + ": " + ec.message();
                return {};
            }
        }
        return aside;
    }
    why = "no free name " + path + ".broken-N";
    return {};
}

std::unique_ptr<PreferenceStore> memoryFallback(const std::string& path, const std::string& why) {
    logError("preferences: " + why + "; this run keeps " + path + " in memory only and saves nothing");
    return makeMemoryPreferences();
}

} // namespace

// sqlite3_close_v2 postpones the real close until the last statement is finalized, so it does not
// matter whether the connection or the upsert is released first.
void SqlitePreferences::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferences::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path, const SqlitePrefsOptions& options,
                                                           OpenError& error) {
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path));
    // On failure the partly opened store is destroyed on return, which releases the connection
    // before the caller renames the file.
    if (!store->openFile(options, error)) return nullptr;
    return store;
}

bool SqlitePreferences::openFile(const SqlitePrefsOptions& options, OpenError& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it first ensures it is
    // closed, and keeps it alive for the message below.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        // A path that exists but cannot be opened as a database (a folder, say) is in the way.
        error = {sqliteMessage(raw, rc), (rc & 0xff) == SQLITE_CANTOPEN && pathExists(path_)};
        return false;
    }
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // A file that turns out broken is moved aside exactly as found: no checkpoint when closing it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Check and read everything before anything writes to the file.
    std::vector<std::string> rows;
    // A healthy database yields exactly one row, "ok".
    rc = run(db, "PRAGMA quick_check", &rows);
    // A damaged page is reported as rows, often followed by an error from the same statement.
    if (!rows.empty() && rows[0] != "ok") {
        // One problem per line after a "*** in database main ***" heading; log the first.
        std::vector<std::string> problems;
        for (const auto& row : rows) {
            size_t pos = 0;
            while (pos <= row.size()) {
                // A missing newline counts as the end of the row: for "a\nb" the pieces are 0 to 1
                // and 2 to 3, then pos becomes 4 and the loop stops.
                const size_t nl = std::min(row.find('\n', pos), row.size());
                std::string line = row.substr(pos, nl - pos);
                if (!line.empty() && line.rfind("***", 0) != 0) problems.push_back(std::move(line));
                pos = nl + 1;
            }
        }
        std::string reason = "quick_check: " + (problems.empty() ? rows[0] : problems[0]);
        if (problems.size() > 1) reason += " (and " + std::to_string(problems.size() - 1) + " more problems)";
        error = {reason, true};
        return false;
    }
    // Getting no row at all is a failure as well, even without an error code, because the check
    // then confirmed nothing.
    if (rc != SQLITE_OK || rows.empty()) {
        error = {"quick_check: " + sqliteMessage(db, rc), isBrokenCode(rc)};
        return false;
    }

    rows.clear();
    rc = run(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", &rows);
    if (rc != SQLITE_OK) {
        error = {sqliteMessage(db, rc), isBrokenCode(rc)};
        return false;
    }
    const bool hasTable = std::find(rows.begin(), rows.end(), "prefs") != rows.end();
    // A database without tables passes, since that is how a newly created file looks; its prefs
    // table is made further down.
    if (!rows.empty() && !hasTable) {
        error = {"not a preference store: it holds other tables (" + rows[0] + ")", true};
        return false;
    }
    if (hasTable && !loadAll(error)) return false;

    rows.clear();
    rc = run(db, "PRAGMA journal_mode=WAL", &rows);
    if (rc != SQLITE_OK) {
        error = {"journal_mode=WAL: " + sqliteMessage(db, rc), isBrokenCode(rc)};
        return false;
    }
    if (rows.empty() || rows[0] != "wal")
        logWarning("preferences: " + path_ + " stays in journal mode " + (rows.empty() ? "?" : rows[0]) +
                   " (WAL not available)");
    // In WAL mode, FULL syncs the log at each commit, so a committed write survives a power loss
    // and not just a crash of the process.
    rc = run(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && !hasTable)
        rc = run(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) {
        error = {sqliteMessage(db, rc), isBrokenCode(rc)};
        return false;
    }

    sqlite3_stmt* stmt = nullptr;
    // Has to follow the table's creation, as preparing against a missing table fails. The primary
    // key makes REPLACE keep one row per key.
    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &stmt,
                            nullptr);
    upsert_.reset(stmt);
    if (rc != SQLITE_OK) {
        error = {sqliteMessage(db, rc), false};
        return false;
    }
    // Reached only when every step succeeded; the failure returns above leave checkpointing off
    // while the connection closes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SqlitePreferences::loadAll(OpenError& error) {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    Stmt stmt(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) {
        // Our own table with other columns: some other program's database.
        error = {"not a preference store: " + sqliteMessage(db, rc), isBrokenCode(rc) || (rc & 0xff) == SQLITE_ERROR};
        return false;
    }
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = stmt.get();
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(s, 0));
        // Using the byte count keeps any zero bytes inside the key. An empty key may come back as
        // a null pointer, with a count of 0.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
        const int type = sqlite3_column_type(s, 2);
        bool ok = false;
        // The stored kind and SQLite's own type must agree, because SQLite does not enforce column
        // types here and would otherwise convert silently.
        if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            // SQLite integers have 64 bits, so 2147483648 is rejected here instead of wrapping to
            // a negative int.
            ok = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
            if (ok) values_.set(key, static_cast<int>(v));
        } else if (kind == static_cast<int>(PrefKind::String) && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values_.set(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
            ok = true;
        } else if (kind == static_cast<int>(PrefKind::IntArray) && type == SQLITE_BLOB) {
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(s, 2));
            const auto bytes = static_cast<size_t>(sqlite3_column_bytes(s, 2));
            // Each element takes four bytes: 8 bytes give two ints, while 6 are refused.
            ok = bytes % 4 == 0;
            if (ok) values_.set(key, decodeInts(data, bytes));
        }
        // Left in the file untouched; the next write of the key replaces it.
        if (!ok)
            logWarning("preferences: ignoring \"" + key + "\" in " + path_ + ": stored kind " + std::to_string(kind) +
                       " with a value it cannot hold");
    }
    // A read that stops early fails the whole open, so a partly loaded table is never used.
    if (rc != SQLITE_DONE) {
        error = {sqliteMessage(db, rc), isBrokenCode(rc)};
        return false;
    }
    return true;
}

void SqlitePreferences::write(const std::string& key, PrefValue value) {
    sqlite3* db = db_.get();
    sqlite3_stmt* stmt = upsert_.get();
    // Declared out here because SQLITE_STATIC makes SQLite keep the pointer without copying; the
    // bytes must live until the step is done.
    std::vector<unsigned char> blob;
    int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(kindOf(value)));
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int64(stmt, 3, *i);
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            rc = s->size() > static_cast<size_t>(std::numeric_limits<int>::max())
                     ? SQLITE_TOOBIG
                     : sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        } else {
            blob = encodeInts(std::get<std::vector<int>>(value));
            // A null pointer would bind NULL; an empty array is an empty blob.
            rc = blob.empty() ? sqlite3_bind_zeroblob(stmt, 3, 0)
                 : blob.size() > static_cast<size_t>(std::numeric_limits<int>::max())
                     ? SQLITE_TOOBIG
                     : sqlite3_bind_blob(stmt, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
        }
    }
    // The upsert returns no rows, so SQLITE_DONE is its only success code. A failed bind skips the
    // step and keeps its own rc.
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE;
    // Copied before the reset and rollback, since later calls on the connection can replace its
    // message.
    const std::string why = ok ? std::string() : sqliteMessage(db, rc);
    sqlite3_reset(stmt);
    // Drops the pointers to key, value and blob, which do not outlive this call, while the
    // statement does.
    sqlite3_clear_bindings(stmt);
    // A failed autocommit statement rolls itself back; make sure nothing is left open.
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);

    if (ok) {
        tracePrefWrite(key, value);
    } else {
        ++failedWrites_;
        logError("preferences: could not save \"" + key + "\" (" + kindName(kindOf(value)) + ") to " + path_ + ": " +
                 why + "; the new value lasts for this run only");
    }
    // Done whether or not the save worked, so this run sees the new value. It comes last because
    // the trace, the log and the bindings need value intact.
    values_.set(key, std::move(value));
}

std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path, const SqlitePrefsOptions& options) {
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        // Folders that already exist are not an error, so this is harmless on every start.
        fs::create_directories(parent, ec);
        if (ec) return memoryFallback(path, "cannot create the folder " + parent.string() + ": " + ec.message());
    }

    SqlitePreferences::OpenError error;
    if (auto store = SqlitePreferences::open(path, options, error)) return store;
    // Failures that do not blame the file, such as another process holding a lock, leave it where
    // it is for the next run.
    if (!error.broken) return memoryFallback(path, "cannot open " + path + ": " + error.reason);

    // The file is unusable: keep it for inspection and start a fresh one.
    std::string why;
    const std::string aside = moveAside(path, why);
    if (aside.empty())
        return memoryFallback(path, path + " is unreadable (" + error.reason + ") and could not be moved aside: " + why);
    logError("preferences: " + path + " is unreadable (" + error.reason + "); moved it to " + aside +
             " and starting from defaults");

    SqlitePreferences::OpenError fresh;
    // The path is free now, so this creates an empty database. There is no second move: another
    // failure ends in memory only.
    if (auto store = SqlitePreferences::open(path, options, fresh)) return store;
    return memoryFallback(path, "cannot create a fresh " + path + ": " + fresh.reason);
}

std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path) {
    return openSqlitePreferences(path, SqlitePrefsOptions{});
}

} // namespace ls
