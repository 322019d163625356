#include <ls/services/VirtualWallClock.h>

#include <ls/Engine.h>
#include <ls/services/PackedDate.h>

#include <cmath>

namespace ls {

VirtualWallClock::VirtualWallClock(int64_t startUtcTicks, TimeZone zone, std::function<double()> seconds)
    : WallClock(std::move(zone)), start_(startUtcTicks), seconds_(std::move(seconds)) {}

int64_t VirtualWallClock::nowUtcTicks() const {
    double seconds = advanced_;
    if (seconds_) seconds += seconds_();
    else if (const Engine* engine = Engine::current()) seconds += engine->time().realTime;
    return start_ + std::llround(seconds * kTicksPerSecond);
}

} // namespace ls
