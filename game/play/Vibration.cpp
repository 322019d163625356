#include "play/Vibration.h"

#include <ls/Engine.h>
#include <ls/Preferences.h>
#include <ls/services/Services.h>

namespace ls {

void Vibration::Vibrate(int64_t milliseconds) {
    // An absent key reads as 0, so vibration is on by default.
    if (Engine* e = Engine::current(); e && e->prefs().getInt("isVibration", 0) == 1) return;
    services().vibrator().vibrate(milliseconds);
}

} // namespace ls
