#pragma once
// Paces the desktop loop's buffer swaps to a target rate. Where the driver's vsync holds the
// swap to the display at that rate, the swap paces itself. Otherwise each swap waits for a
// deadline one period after the previous one (absolute deadlines: a late wake-up never pushes
// the later frames back), and only after a long stall do the deadlines start again from now.
#include <chrono>
#include <cstddef>
#include <vector>

namespace ls {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // targetFps 0: no pacing, every frame as soon as it is ready.
    explicit FramePacer(int targetFps = 60);
    void setTargetFps(int fps);
    int targetFps() const { return target_; }
    // The swap waits for the display refreshing about refreshHz times a second (0: it does not).
    void setVsync(double refreshHz);
    // True while the loop waits for deadlines itself (not vsync, not unpaced).
    bool sleeps() const;

    // The deadline for this frame's swap, given the time the frame is ready to swap.
    Clock::time_point deadline(Clock::time_point ready);
    // A swap happened at this time (the vsync check watches the intervals).
    void swapped(Clock::time_point at);

    Clock::duration period() const { return period_; }
    // Behind by more than this many periods, the deadlines start again from now.
    static constexpr int kStallPeriods = 2;
    // Frames watched before deciding that a vsync that never holds a swap back does not pace.
    static constexpr size_t kVsyncCheckFrames = 30;

private:
    int target_ = 60;
    Clock::duration period_{};
    double refreshHz_ = 0;
    bool vsyncPaces_ = false;
    bool anchored_ = false;
    Clock::time_point deadline_{};
    Clock::time_point lastSwap_{};
    bool haveSwap_ = false;
    std::vector<Clock::duration> intervals_; // while checking vsync
};

// Sleeps until t: the sleep ends a little short of it and the rest is spent yielding, so
// oversleeping the system timer does not make the frame late.
void waitUntil(FramePacer::Clock::time_point t);

} // namespace ls
