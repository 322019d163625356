#pragma once
// Reminder notifications around the app's trips to the background: every pause and every
// resume cancels the pending ones, and going to the background schedules five (3, 12, 24, 48
// and 72 hours ahead). The launch counts as coming back to the front.
#include <ls/Component.h>

#include <string>
#include <vector>

namespace ls {

struct Notification;

class Notify : public Component {
public:
    // Title of every notification; the product name, set at start.
    std::string title;
    // Texts for the test notification (the first is shown).
    std::vector<std::string> content;
    // Message of the first and fourth reminder.
    std::string pauseNotificationContent = "Tap to play your favourite game";

    void start() override;
    void onApplicationPause(bool paused) override;

    // One test notification five minutes ahead.
    void ScheduleCustom();

private:
    // A notification with a random id, this title, sound, vibration and light on, and the app icon.
    Notification make(const std::string& text, const std::string& ticker, const std::string& smallIcon) const;
    void scheduleReminders();
};

} // namespace ls
