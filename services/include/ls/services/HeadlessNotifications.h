#pragma once
// Shows notifications in the log only (and the trace, like every implementation).
#include <ls/services/Notifications.h>

namespace ls {

class HeadlessNotifications : public Notifications {
public:
    // storePath empty: the pending list lives in memory only.
    explicit HeadlessNotifications(const std::string& storePath = "") : Notifications(storePath) {}

protected:
    bool show(const Notification& n) override;
};

} // namespace ls
