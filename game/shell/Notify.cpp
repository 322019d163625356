#include "shell/Notify.h"

#include <ls/Engine.h>
#include <ls/Random.h>
#include <ls/services/Services.h>

namespace ls {
namespace {

constexpr const char* kProductName = "Longshot";
constexpr const char* kAppIcon = "app_icon";
constexpr double kHour = 3600;
constexpr const char* kRewardsWaiting = "Your rewards are waiting for you.";

} // namespace

void Notify::start() {
    title = kProductName;
    // Reminders exist only while the app is away; one that survived a crash is cancelled now.
    services().notifications().cancelAll();
}

void Notify::onApplicationPause(bool paused) {
    services().notifications().cancelAll();
    if (paused) scheduleReminders();
}

Notification Notify::make(const std::string& text, const std::string& ticker, const std::string& smallIcon) const {
    Notification n;
    n.id = engine().random().range(0, 2147483647); // 0 to 2147483646
    n.title = title;
    n.text = text;
    n.ticker = ticker;
    n.smallIcon = smallIcon;
    n.largeIcon = kAppIcon;
    n.sound = n.vibrate = n.light = true;
    return n;
}

void Notify::scheduleReminders() {
    struct Reminder {
        double hours;
        std::string text;
        const char* icon;
    };
    const Reminder reminders[] = {
        {3, pauseNotificationContent, "heart"}, {12, "Tap to play", "bell"},    {24, kRewardsWaiting, "clock"},
        {48, pauseNotificationContent, "star"}, {72, kRewardsWaiting, "clock"},
    };
    Notifications& notifications = services().notifications();
    for (const Reminder& r : reminders) {
        Notification n = make(r.text, r.text, r.icon);
        n.smallIconColour = {0, 0.6f, 1, 1};
        notifications.schedule(n, r.hours * kHour);
    }
}

void Notify::ScheduleCustom() {
    Notification n = make(content.empty() ? pauseNotificationContent : content.front(), "Ticker", "heart");
    n.smallIconColour = {0, 0.5f, 0, 1};
    services().notifications().schedule(n, 5 * 60);
}

} // namespace ls
