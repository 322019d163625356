#include "PendingNotificationList.h"

#include <ls/Log.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ls {
namespace {

using Stmt = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

constexpr const char* kColumns =
    "key, id, due_ticks, title, text, ticker, small_icon, colour_r, colour_g, colour_b, colour_a, large_icon, sound, "
    "vibrate, light";

Stmt prepare(sqlite3* db, const std::string& sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    return Stmt(raw, sqlite3_finalize);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string text(sqlite3_stmt* s, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

int bindText(sqlite3_stmt* s, int index, const std::string& value) {
    return sqlite3_bind_text(s, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

} // namespace

void PendingNotificationList::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

PendingNotificationList::PendingNotificationList(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::string why;
    if (!open(why)) {
        db_.reset();
        items_.clear();
        logError("notifications: cannot use " + path_ + " (" + why +
                 "); pending reminders are kept in memory for this run and the file is left as it is");
    }
}

PendingNotificationList::~PendingNotificationList() = default;

bool PendingNotificationList::open(std::string& why) {
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3* db = db_.get();
    sqlite3_busy_timeout(db, 1000);
    // Read before writing anything, so a file that turns out unusable is left exactly as found.
    int found = 0;
    Stmt exists = prepare(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'pending_notifications'", found);
    if (found == SQLITE_OK) found = sqlite3_step(exists.get());
    if (found != SQLITE_ROW) {
        why = sqlite3_errmsg(db);
        return false;
    }
    const bool hasTable = sqlite3_column_int(exists.get(), 0) > 0;
    exists.reset(); // no statement may be open while the journal mode changes
    if (hasTable && !load(why)) return false;
    if (exec(db, "PRAGMA journal_mode=WAL") != SQLITE_OK || exec(db, "PRAGMA synchronous=FULL") != SQLITE_OK ||
        exec(db,
             "CREATE TABLE IF NOT EXISTS pending_notifications(key INTEGER PRIMARY KEY, id INTEGER NOT NULL, "
             "due_ticks INTEGER NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL, ticker TEXT NOT NULL, "
             "small_icon TEXT NOT NULL, colour_r REAL NOT NULL, colour_g REAL NOT NULL, colour_b REAL NOT NULL, "
             "colour_a REAL NOT NULL, large_icon TEXT NOT NULL, sound INTEGER NOT NULL, vibrate INTEGER NOT NULL, "
             "light INTEGER NOT NULL)") != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

bool PendingNotificationList::load(std::string& why) {
    int rc = SQLITE_OK;
    Stmt s = prepare(db_.get(), std::string("SELECT ") + kColumns + " FROM pending_notifications ORDER BY due_ticks, key", rc);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_.get());
        return false;
    }
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        sqlite3_stmt* r = s.get();
        PendingNotification p;
        p.key = sqlite3_column_int64(r, 0);
        Notification& n = p.notification;
        n.id = sqlite3_column_int(r, 1);
        p.dueUtcTicks = sqlite3_column_int64(r, 2);
        n.title = text(r, 3);
        n.text = text(r, 4);
        n.ticker = text(r, 5);
        n.smallIcon = text(r, 6);
        n.smallIconColour = {static_cast<float>(sqlite3_column_double(r, 7)), static_cast<float>(sqlite3_column_double(r, 8)),
                             static_cast<float>(sqlite3_column_double(r, 9)), static_cast<float>(sqlite3_column_double(r, 10))};
        n.largeIcon = text(r, 11);
        n.sound = sqlite3_column_int(r, 12) != 0;
        n.vibrate = sqlite3_column_int(r, 13) != 0;
        n.light = sqlite3_column_int(r, 14) != 0;
        nextKey_ = std::max(nextKey_, p.key + 1);
        items_.push_back(std::move(p));
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_.get());
        return false;
    }
    return true;
}

void PendingNotificationList::change(const char* what, const std::function<int(sqlite3*)>& step) {
    if (!db_) return;
    const int rc = step(db_.get());
    if (rc != SQLITE_DONE && rc != SQLITE_OK)
        logError(std::string("notifications: could not ") + what + " in " + path_ + ": " + sqlite3_errmsg(db_.get()) +
                 "; the change lasts for this run only");
}

void PendingNotificationList::add(Notification n, int64_t dueUtcTicks) {
    PendingNotification p{std::move(n), dueUtcTicks, nextKey_++};
    change("save a reminder", [&p](sqlite3* db) {
        int rc = SQLITE_OK;
        Stmt s = prepare(db,
                         std::string("INSERT INTO pending_notifications(") + kColumns +
                             ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
                         rc);
        if (rc != SQLITE_OK) return rc;
        sqlite3_stmt* r = s.get();
        const Notification& x = p.notification;
        sqlite3_bind_int64(r, 1, p.key);
        sqlite3_bind_int(r, 2, x.id);
        sqlite3_bind_int64(r, 3, p.dueUtcTicks);
        bindText(r, 4, x.title);
        bindText(r, 5, x.text);
        bindText(r, 6, x.ticker);
        bindText(r, 7, x.smallIcon);
        sqlite3_bind_double(r, 8, x.smallIconColour.r);
        sqlite3_bind_double(r, 9, x.smallIconColour.g);
        sqlite3_bind_double(r, 10, x.smallIconColour.b);
        sqlite3_bind_double(r, 11, x.smallIconColour.a);
        bindText(r, 12, x.largeIcon);
        sqlite3_bind_int(r, 13, x.sound);
        sqlite3_bind_int(r, 14, x.vibrate);
        sqlite3_bind_int(r, 15, x.light);
        return sqlite3_step(r);
    });
    // After every item due at the same time or sooner.
    const auto at = std::upper_bound(items_.begin(), items_.end(), p.dueUtcTicks,
                                     [](int64_t due, const PendingNotification& q) { return due < q.dueUtcTicks; });
    items_.insert(at, std::move(p));
}

void PendingNotificationList::clear() {
    change("cancel the reminders", [](sqlite3* db) { return exec(db, "DELETE FROM pending_notifications"); });
    items_.clear();
}

std::vector<PendingNotification> PendingNotificationList::takeDue(int64_t nowUtcTicks) {
    const auto end = std::find_if(items_.begin(), items_.end(),
                                  [nowUtcTicks](const PendingNotification& p) { return p.dueUtcTicks > nowUtcTicks; });
    if (end == items_.begin()) return {};
    change("remove the reminders that are due", [nowUtcTicks](sqlite3* db) {
        int rc = SQLITE_OK;
        Stmt s = prepare(db, "DELETE FROM pending_notifications WHERE due_ticks <= ?1", rc);
        if (rc != SQLITE_OK) return rc;
        sqlite3_bind_int64(s.get(), 1, nowUtcTicks);
        return sqlite3_step(s.get());
    });
    std::vector<PendingNotification> due(std::make_move_iterator(items_.begin()), std::make_move_iterator(end));
    items_.erase(items_.begin(), end);
    return due;
}

} // namespace ls
