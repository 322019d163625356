#pragma once
// The machine's clock (std::chrono::system_clock) in the machine's zone unless told otherwise.
#include <ls/services/WallClock.h>

namespace ls {

class SystemWallClock : public WallClock {
public:
    explicit SystemWallClock(TimeZone zone = TimeZone::system()) : WallClock(std::move(zone)) {}
    int64_t nowUtcTicks() const override;
};

} // namespace ls
