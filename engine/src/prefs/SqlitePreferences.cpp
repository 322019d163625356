#include "prefs/SqlitePreferences.h"

#include "prefs/MemoryPreferences.h"
#include "prefs/WalCheck.h"

#include <ls/Log.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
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

// Something other than a file where the store should be (a folder, a FIFO): not the player's
// progress, and SQLite could block on it.
bool inTheWay(const std::string& p) {
    std::error_code ec;
    const auto st = fs::status(p, ec);
    return fs::exists(st) && !fs::is_regular_file(st);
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

std::unique_ptr<PreferenceStore> memoryFallback(const std::string& path, const std::string& why, const std::string& forPlayer) {
    logError("preferences: " + why + "; this run keeps " + path + " in memory only and saves nothing");
    return std::make_unique<MemoryPreferences>(forPlayer);
}

// The player's short reason for a write or an open that failed with rc (and errno err).
std::string playerReason(int rc, int err = 0) {
    if (err == ENOSPC || err == EDQUOT) return "the disk is full";
    if (err == EFBIG) return "the save file has reached the file-size limit";
    if (err == EROFS) return "the disk is read-only";
    switch (rc & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the save file is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds the save file";
    default: return "the save file cannot be written";
    }
}

// Why a commit failed, for the player. SQLite reports a write cut short by the file-size limit
// (ulimit -f) or a full disk as a plain I/O error, so the limits are looked at here.
std::string writeFailureReason(const std::string& path, int rc, int err) {
    const int primary = rc & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL) return playerReason(rc, err);
    rlimit limit{};
    if (err == EFBIG || (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)) {
        for (const std::string& p : {path, path + "-wal"}) {
            std::error_code ec;
            const auto size = fs::file_size(p, ec);
            // Within a commit of the limit: the next frames did not fit.
            if (err == EFBIG || (!ec && size + 65536 >= limit.rlim_cur)) return "the save file has reached the file-size limit";
        }
    }
    const fs::path folder = fs::path(path).parent_path();
    struct statvfs vfs {};
    if (err == ENOSPC || err == EDQUOT || primary == SQLITE_FULL ||
        (::statvfs(folder.empty() ? "." : folder.c_str(), &vfs) == 0 && vfs.f_bavail * vfs.f_frsize < 65536))
        return "the disk is full";
    return playerReason(rc, err);
}

// Why a file that opened for reading cannot be written, for the player.
std::string readOnlyReason(const std::string& path, int rc) {
    const fs::path folder = fs::path(path).parent_path();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return "the data folder is read-only";
    for (const std::string& p : {path, path + "-wal", path + "-shm"})
        if (pathExists(p) && ::access(p.c_str(), W_OK) != 0) return "the save file is read-only";
    struct statvfs vfs {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &vfs) == 0 && vfs.f_bavail == 0) return "the disk is full";
    return playerReason(rc);
}

// "file:" URI of a path, for opening with URI parameters.
std::string fileUri(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// One game process per data folder: an advisory lock on path + ".lock", held while the store
// lives. A second process finds it taken and opens the store read-only at once, instead of
// waiting out the busy timeout on every write.
enum class LockResult { Held, TakenByAnother, Unavailable };

LockResult takeInstanceLock(const std::string& path, int& fd) {
    const std::string lockPath = path + ".lock";
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC); // a read-only folder
    if (fd < 0) return LockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Held;
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    fd = -1;
    return taken ? LockResult::TakenByAnother : LockResult::Unavailable;
}

} // namespace

// sqlite3_close_v2 postpones the real close until the last statement is finalized, so it does not
// matter whether the connection or the upsert is released first.
void SqlitePreferences::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferences::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePreferences::~SqlitePreferences() {
    upsert_.reset();
    db_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path, const SqlitePrefsOptions& options, OpenError& error,
                                                           const std::string& readOnlyBecause) {
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path));
    store->readOnly_ = options.forceReadOnly || !readOnlyBecause.empty();
    store->readOnlyBecause_ = readOnlyBecause.empty() && options.forceReadOnly ? "the save file is read-only" : readOnlyBecause;
    if (!store->openFile(options, error, false)) {
        // A read-only folder holds no -shm file and cannot get one: read the main file as it is.
        if (!store->readOnly_ || error.broken) return nullptr;
        store->db_.reset();
        OpenError again;
        if (!store->openFile(options, again, true)) {
            error = again;
            return nullptr;
        }
        if (pathExists(path + "-wal"))
            logWarning("preferences: " + path + "-wal cannot be read from this folder (" + error.reason +
                       "): the progress saved since the last checkpoint is not shown");
    }
    if (store->readOnly_) {
        logError("preferences: " + path + " is open read-only (" + store->readOnlyBecause_ +
                 "): its progress is shown, but nothing is saved this run");
        store->cannotSave(store->readOnlyBecause_);
    }
    return store;
}

bool SqlitePreferences::openFile(const SqlitePrefsOptions& options, OpenError& error, bool immutable) {
    if (inTheWay(path_)) {
        error = {"a folder or a special file is in the way", true};
        return false;
    }
    const bool existed = pathExists(path_);
    if (readOnly_ && !existed) {
        error = {"there is no file to read", false};
        return false;
    }
    sqlite3* raw = nullptr;
    const std::string name = immutable ? fileUri(path_) + "?immutable=1" : path_;
    const int flags = readOnly_ ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        const int err = raw ? sqlite3_system_errno(raw) : 0;
        error = {sqliteMessage(raw, rc) + (err ? std::string(" (") + std::strerror(err) + ")" : ""), false};
        return false;
    }
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // A file that turns out broken is moved aside exactly as found: no checkpoint when closing it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite opens a write-protected file read-only without saying so.
    if (!readOnly_ && sqlite3_db_readonly(db, "main") == 1) {
        readOnly_ = true;
        readOnlyBecause_ = readOnlyReason(path_, SQLITE_READONLY);
    }

    const WalReport wal = checkWriteAheadLog(path_ + "-wal");
    bool hasTable = false;
    if (!checkAndLoad(error, hasTable)) return false;
    if (!wal.problem.empty()) logWarning("preferences: " + path_ + "-wal: " + wal.problem);

    if (readOnly_) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return true;
    }

    std::vector<std::string> rows;
    rc = run(db, "PRAGMA journal_mode=WAL", &rows);
    if (rc != SQLITE_OK) {
        error = {"journal_mode=WAL: " + sqliteMessage(db, rc), isBrokenCode(rc), rc};
        return false;
    }
    if (rows.empty() || rows[0] != "wal")
        logWarning("preferences: " + path_ + " stays in journal mode " + (rows.empty() ? "?" : rows[0]) + " (WAL not available)");
    rc = run(db, "PRAGMA synchronous=FULL");
    // Two game processes may create a fresh store at the same moment.
    if (rc == SQLITE_OK && !hasTable)
        rc = run(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) {
        error = {sqliteMessage(db, rc), isBrokenCode(rc), rc};
        return false;
    }

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
    upsert_.reset(stmt);
    if (rc != SQLITE_OK) {
        error = {sqliteMessage(db, rc), false, rc};
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// Checks the file (PRAGMA quick_check) and reads every row, before anything writes to it.
bool SqlitePreferences::checkAndLoad(OpenError& error, bool& hasTable) {
    sqlite3* db = db_.get();
    std::vector<std::string> rows;
    int rc = run(db, "PRAGMA quick_check", &rows);
    // A damaged page is reported as rows, often followed by an error from the same statement.
    if (!rows.empty() && rows[0] != "ok") {
        // One problem per line after a "*** in database main ***" heading; log the first.
        std::vector<std::string> problems;
        for (const auto& row : rows) {
            size_t pos = 0;
            while (pos <= row.size()) {
                const size_t nl = std::min(row.find('\n', pos), row.size());
                std::string line = row.substr(pos, nl - pos);
                if (!line.empty() && line.rfind("***", 0) != 0) problems.push_back(std::move(line));
                pos = nl + 1;
            }
        }
        std::string reason = "quick_check: " + (problems.empty() ? rows[0] : problems[0]);
        if (problems.size() > 1) reason += " (and " + std::to_string(problems.size() - 1) + " more problems)";
        error = {reason, true, rc};
        return false;
    }
    if (rc != SQLITE_OK || rows.empty()) {
        error = {"quick_check: " + sqliteMessage(db, rc), isBrokenCode(rc), rc};
        return false;
    }

    rows.clear();
    rc = run(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", &rows);
    if (rc != SQLITE_OK) {
        error = {sqliteMessage(db, rc), isBrokenCode(rc), rc};
        return false;
    }
    hasTable = std::find(rows.begin(), rows.end(), "prefs") != rows.end();
    if (!rows.empty() && !hasTable) {
        error = {"not a preference store: it holds other tables (" + printable(rows[0]) + ")", true, rc};
        return false;
    }
    return !hasTable || loadAll(error);
}

bool SqlitePreferences::loadAll(OpenError& error) {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    Stmt stmt(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) {
        // Our own table with other columns: some other program's database.
        error = {"not a preference store: " + sqliteMessage(db, rc), isBrokenCode(rc) || (rc & 0xff) == SQLITE_ERROR, rc};
        return false;
    }
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = stmt.get();
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(s, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
        const int type = sqlite3_column_type(s, 2);
        bool ok = false;
        if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            ok = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
            if (ok) values_.set(key, static_cast<int>(v));
        } else if (kind == static_cast<int>(PrefKind::String) && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values_.set(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
            ok = true;
        } else if (kind == static_cast<int>(PrefKind::IntArray) && type == SQLITE_BLOB) {
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(s, 2));
            const auto bytes = static_cast<size_t>(sqlite3_column_bytes(s, 2));
            ok = bytes % 4 == 0;
            if (ok) values_.set(key, decodeInts(data, bytes));
        }
        // Left in the file untouched; the next write of the key replaces it.
        if (!ok)
            logWarning("preferences: ignoring \"" + printable(key) + "\" in " + path_ + ": stored kind " + std::to_string(kind) +
                       " with a value it cannot hold");
    }
    if (rc != SQLITE_DONE) {
        error = {sqliteMessage(db, rc), isBrokenCode(rc), rc};
        return false;
    }
    return true;
}

void SqlitePreferences::write(const std::string& key, PrefValue value) {
    // The file already holds it: a commit would change nothing.
    if (values_.holds(key, value) && !unsaved_.count(key)) {
        tracePrefWrite(key, value, true);
        return;
    }
    if (readOnly_) {
        failWrite(key, std::move(value), {}, readOnlyBecause_);
        return;
    }
    sqlite3* db = db_.get();
    sqlite3_stmt* stmt = upsert_.get();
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
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE;
    const int err = ok ? 0 : sqlite3_system_errno(db);
    const std::string why = ok ? std::string() : sqliteMessage(db, rc) + (err ? std::string(" (") + std::strerror(err) + ")" : "");
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A failed autocommit statement rolls itself back; make sure nothing is left open.
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);

    if (!ok) {
        failWrite(key, std::move(value), why,
                  (rc & 0xff) == SQLITE_READONLY ? readOnlyReason(path_, rc) : writeFailureReason(path_, rc, err));
        return;
    }
    unsaved_.erase(key);
    tracePrefWrite(key, value, true);
    values_.set(key, std::move(value));
}

void SqlitePreferences::failWrite(const std::string& key, PrefValue value, const std::string& why, const std::string& forPlayer) {
    ++failedWrites_;
    unsaved_.insert(key);
    tracePrefWrite(key, value, false);
    // A read-only store said so once when it opened; each failed commit is news.
    if (!readOnly_)
        logError("preferences: could not save \"" + printable(key) + "\" (" + kindName(kindOf(value)) + ") to " + path_ + ": " + why +
                 "; the new value lasts for this run only");
    cannotSave(forPlayer);
    values_.set(key, std::move(value));
}

std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path, const SqlitePrefsOptions& options) {
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec)
            return memoryFallback(path, "cannot create the folder " + parent.string() + ": " + ec.message(),
                                  "the data folder cannot be created");
    }
    // SQLite refuses longer paths with a bare "unable to open database file". Its limit is for
    // every file of the store, the longest being the path + "-journal".
    std::error_code ec;
    const std::string full = fs::absolute(path, ec).string();
    const size_t limit = static_cast<size_t>(sqlite3_vfs_find(nullptr)->mxPathname) - std::strlen("-journal");
    if (full.size() > limit)
        return memoryFallback(path,
                              "the path " + full.substr(0, 60) + "... is " + std::to_string(full.size()) +
                                  " bytes long; SQLite opens a store whose path has at most " + std::to_string(limit) + " bytes",
                              "the data folder's path is too long");

    int lockFd = -1;
    std::string readOnlyBecause;
    if (takeInstanceLock(path, lockFd) == LockResult::TakenByAnother) readOnlyBecause = "another Longshot is running";
    auto keepLock = [lockFd](std::unique_ptr<SqlitePreferences> store) -> std::unique_ptr<PreferenceStore> {
        store->keepLock(lockFd);
        return store;
    };
    auto dropLock = [lockFd] {
        if (lockFd >= 0) ::close(lockFd);
    };

    SqlitePreferences::OpenError error;
    if (auto store = SqlitePreferences::open(path, options, error, readOnlyBecause)) return keepLock(std::move(store));
    if (!error.broken) {
        // Healthy as far as anyone can tell, only not writable here: read it, never move it.
        SqlitePreferences::OpenError readError;
        if (readOnlyBecause.empty() && pathExists(path)) {
            auto store = SqlitePreferences::open(path, options, readError, readOnlyReason(path, error.code));
            if (store) {
                logError("preferences: cannot write " + path + " (" + error.reason + ")");
                return keepLock(std::move(store));
            }
        }
        dropLock();
        if (!readOnlyBecause.empty())
            return memoryFallback(path, "another Longshot is running with " + path + " (" + error.reason + ")", readOnlyBecause);
        return memoryFallback(path, "cannot open " + path + ": " + error.reason + (pathExists(path) ? "; the file is left as it is" : ""),
                              "the save file cannot be opened");
    }

    // The file is unusable: keep it for inspection and start a fresh one.
    std::string why;
    const std::string aside = moveAside(path, why);
    if (aside.empty()) {
        dropLock();
        return memoryFallback(path, path + " is unreadable (" + error.reason + ") and could not be moved aside: " + why,
                              "the save file is damaged");
    }
    logError("preferences: " + path + " is unreadable (" + error.reason + "); moved it to " + aside + " and starting from defaults");

    SqlitePreferences::OpenError fresh;
    if (auto store = SqlitePreferences::open(path, options, fresh, readOnlyBecause)) return keepLock(std::move(store));
    dropLock();
    return memoryFallback(path, "cannot create a fresh " + path + ": " + fresh.reason, "the save file cannot be created");
}

std::unique_ptr<PreferenceStore> openSqlitePreferences(const std::string& path) {
    return openSqlitePreferences(path, SqlitePrefsOptions{});
}

} // namespace ls
