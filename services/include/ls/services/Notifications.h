#pragma once
// Local reminder notifications. Each is scheduled with a delay and waits in a pending list until
// its time comes (then it is shown and leaves the list) or it is cancelled. The list can live in
// an SQLite file of the data folder, so reminders survive a crash and a restart; opening such a
// list drops, with a log line, the reminders whose time passed while the game was not running
// (a phone would have shown them then). Times come from services().wallClock().
//   services().notifications().schedule(reminder, 3 * 3600);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ls {

struct NotificationColour {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Notification {
    int id = 0; // the caller's number for it; not necessarily unique
    std::string title;
    std::string text;
    std::string ticker;    // short text announced when it appears (screen readers)
    std::string smallIcon; // icon name, e.g. "heart"; a white picture the colour tints
    NotificationColour smallIconColour;
    std::string largeIcon; // icon name, e.g. "app_icon"
    bool sound = false;
    bool vibrate = false;
    bool light = false;
};

struct PendingNotification {
    Notification notification;
    int64_t dueUtcTicks = 0; // wall-clock ticks (PackedDate.h)
    int64_t key = 0;         // the list's own number, growing in scheduling order
};

class PendingNotificationList;

class Notifications {
public:
    virtual ~Notifications();
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    // Adds n to the list, due delaySeconds from now on the wall clock.
    void schedule(const Notification& n, double delaySeconds);
    // Empties the list.
    void cancelAll();
    // Soonest first; scheduling order among equal times.
    const std::vector<PendingNotification>& pending() const;
    // Takes every notification whose time has come off the list and shows it. Once a frame.
    void deliverDue();
    // The SQLite file of the list; empty when it lives in memory only.
    const std::string& storePath() const;

protected:
    // storePath empty: the list lives in memory only.
    explicit Notifications(const std::string& storePath);
    // Shows one notification; true when the platform's notification service took it (false:
    // it went to the log only).
    virtual bool show(const Notification& n) = 0;

private:
    std::unique_ptr<PendingNotificationList> list_;
};

} // namespace ls
