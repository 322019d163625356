#pragma once
// Shows notifications through the desktop's notification service (libnotify over D-Bus) when a
// notification daemon answers; otherwise, or when it refuses, the notification goes to the log.
// Icons are PNG files of iconFolder named after the icon: the large icon is the notification's
// picture, the small one (tinted with its colour, cached as a PNG in cacheFolder) its icon.
// Sound asks for the desktop's "message-new-instant" sound; vibration and light have no desktop
// counterpart and are only traced.
#include <ls/services/Notifications.h>

#include <string>

namespace ls {

class DesktopNotifications : public Notifications {
public:
    DesktopNotifications(const std::string& storePath, std::string iconFolder, std::string cacheFolder, std::string appName = "Longshot");
    ~DesktopNotifications() override;

protected:
    bool show(const Notification& n) override;

private:
    // Path of the small icon tinted with its colour; empty when the icon cannot be read.
    std::string tintedIcon(const std::string& name, const NotificationColour& colour);
    std::string iconFolder_, cacheFolder_, appName_;
};

} // namespace ls
