#include <ls/services/Notifications.h>

#include "PendingNotificationList.h"

#include <ls/Log.h>
#include <ls/Trace.h>
#include <ls/services/PackedDate.h>
#include <ls/services/Services.h>

#include <cmath>

namespace ls {
namespace {

int64_t now() { return services().wallClock().nowUtcTicks(); }

std::string utcText(int64_t ticks) { return formatDateTicks(ticks).substr(0, 19) + " UTC"; }

} // namespace

Notifications::Notifications(const std::string& storePath) : list_(std::make_unique<PendingNotificationList>(storePath)) {
    if (storePath.empty()) return;
    const auto passed = list_->takeDue(now());
    for (const auto& p : passed)
        logInfo("notifications: dropped \"" + p.notification.text + "\" (due " + utcText(p.dueUtcTicks) +
                ", while the game was not running)");
    if (!list_->items().empty() || !passed.empty())
        logInfo("notifications: " + std::to_string(list_->items().size()) + " reminder(s) still pending from the last run");
    trace()
        .event("notification_restore")
        .integer("pending", static_cast<int64_t>(list_->items().size()))
        .integer("dropped", static_cast<int64_t>(passed.size()))
        .flag("persistent", list_->persistent());
}

Notifications::~Notifications() = default;

void Notifications::schedule(const Notification& n, double delaySeconds) {
    if (!(delaySeconds > 0)) delaySeconds = 0; // also NaN
    const int64_t due = now() + std::llround(delaySeconds * kTicksPerSecond);
    list_->add(n, due);
    trace()
        .event("notification_schedule")
        .integer("id", n.id)
        .num("delay", delaySeconds)
        .str("due", utcText(due))
        .str("title", n.title)
        .str("text", n.text)
        .str("small_icon", n.smallIcon)
        .str("large_icon", n.largeIcon);
}

void Notifications::cancelAll() {
    const auto count = static_cast<int64_t>(list_->items().size());
    list_->clear();
    trace().event("notification_cancel").integer("count", count);
}

const std::vector<PendingNotification>& Notifications::pending() const { return list_->items(); }

const std::string& Notifications::storePath() const { return list_->path(); }

void Notifications::deliverDue() {
    if (list_->items().empty() || list_->items().front().dueUtcTicks > now()) return;
    for (const PendingNotification& p : list_->takeDue(now())) {
        const bool desktop = show(p.notification);
        trace()
            .event("notification_show")
            .integer("id", p.notification.id)
            .str("title", p.notification.title)
            .str("text", p.notification.text)
            .str("via", desktop ? "desktop" : "log");
    }
}

} // namespace ls
