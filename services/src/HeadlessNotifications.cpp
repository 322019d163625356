#include <ls/services/HeadlessNotifications.h>

#include <ls/Log.h>

namespace ls {

bool HeadlessNotifications::show(const Notification& n) {
    logInfo("notification: " + n.title + ": " + n.text);
    return false;
}

} // namespace ls
