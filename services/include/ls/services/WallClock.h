#pragma once
// What time it is outside the game, for the date mark and reminders: the one place the game
// may learn the calendar. The system clock on the desktop, a virtual one headless and in tests.
#include <ls/services/TimeZone.h>

#include <cstdint>

namespace ls {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Now, as universal-time ticks since 0001-01-01 (PackedDate.h).
    virtual int64_t nowUtcTicks() const = 0;
    // The local zone wall times are in.
    const TimeZone& zone() const { return zone_; }
    void setZone(TimeZone zone) { zone_ = std::move(zone); }

protected:
    explicit WallClock(TimeZone zone) : zone_(std::move(zone)) {}

private:
    TimeZone zone_;
};

} // namespace ls
