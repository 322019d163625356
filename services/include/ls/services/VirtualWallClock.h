#pragma once
// A wall clock that starts at a fixed instant and moves with virtual seconds: by default the
// current engine's real time (virtual when headless), or any source a test hands in, plus
// whatever advance() added. Two runs with the same start see the same calendar.
#include <ls/services/WallClock.h>

#include <functional>

namespace ls {

class VirtualWallClock : public WallClock {
public:
    // 2026-01-01 00:00:00 universal time, the start of headless runs unless told otherwise.
    static constexpr int64_t kDefaultStartUtcTicks = 639'028'224'000'000'000;

    explicit VirtualWallClock(int64_t startUtcTicks = kDefaultStartUtcTicks, TimeZone zone = TimeZone::utc(),
                              std::function<double()> seconds = {});
    int64_t nowUtcTicks() const override;
    // Moves the clock on by this many seconds (tests: hours away from the game in one step).
    void advance(double seconds) { advanced_ += seconds; }
    int64_t startUtcTicks() const { return start_; }

private:
    int64_t start_;
    std::function<double()> seconds_;
    double advanced_ = 0;
};

} // namespace ls
