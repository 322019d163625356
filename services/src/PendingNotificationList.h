#pragma once
// The pending notifications, soonest first, mirrored into one table of an SQLite file (WAL,
// synchronous=FULL, one transaction per change) so the list survives a crash. A file that cannot
// be opened, or whose table has another layout, is left as it is: the list then lives in memory
// for this run, with an error line.
#include <ls/services/Notifications.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace ls {

class PendingNotificationList {
public:
    // path empty: memory only, no message.
    explicit PendingNotificationList(std::string path);
    ~PendingNotificationList();
    PendingNotificationList(const PendingNotificationList&) = delete;
    PendingNotificationList& operator=(const PendingNotificationList&) = delete;

    const std::vector<PendingNotification>& items() const { return items_; }
    // True while changes reach the file.
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    void add(Notification n, int64_t dueUtcTicks);
    void clear();
    // Removes and returns the items due at or before nowUtcTicks, soonest first.
    std::vector<PendingNotification> takeDue(int64_t nowUtcTicks);

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    bool open(std::string& why);
    bool load(std::string& why);
    // Runs one statement (its own transaction); a failure is logged and the list goes on in
    // memory, later changes still try the file.
    void change(const char* what, const std::function<int(sqlite3*)>& step);

    std::string path_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::vector<PendingNotification> items_;
    int64_t nextKey_ = 1;
};

} // namespace ls
