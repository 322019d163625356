#include "shell/TimeMaster.h"

#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/services/Services.h>

#include <charconv>

namespace ls {
namespace {

// What an absent mark reads as: one tick after the start of the calendar, kind unspecified.
constexpr const char* kNoMark = "1";

} // namespace

void TimeMaster::awake() { instance = this; }

void TimeMaster::SaveDate() {
    const int64_t now = services().wallClock().nowUtcTicks();
    engine().prefs().setString(saveLocation, std::to_string(packLocalInstant(now)));
}

float TimeMaster::CheckDate() {
    const WallClock& clock = services().wallClock();
    const int64_t nowUtc = clock.nowUtcTicks();
    currentDate = {clock.zone().toLocal(nowUtc), DateKind::Local};

    const std::string text = engine().prefs().getString(saveLocation, kNoMark);
    int64_t packed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed);
    if (ec != std::errc() || end != text.data() + text.size()) {
        logWarning("date mark \"" + saveLocation + "\" holds \"" + text + "\", not a decimal 64-bit integer; counting from no mark");
        packed = 1;
    }
    // A local mark knows its instant: count real seconds, so a change of the zone's offset in
    // between (summer time starting or ending) neither adds nor loses an hour. Other kinds are
    // wall times as they stand.
    const int64_t elapsed = packedKind(packed) == DateKind::Local ? nowUtc - packedLocalInstant(packed)
                                                                  : currentDate.ticks - unpackDate(packed, clock.zone()).ticks;
    return static_cast<float>(static_cast<double>(elapsed) / kTicksPerSecond);
}

} // namespace ls
