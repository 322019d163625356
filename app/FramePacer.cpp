#include "FramePacer.h"

#include <ls/Log.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace ls {

FramePacer::FramePacer(int targetFps) { setTargetFps(targetFps); }

void FramePacer::setTargetFps(int fps) {
    target_ = std::max(0, fps);
    period_ = target_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target_)) : Clock::duration{};
    anchored_ = false;
    setVsync(refreshHz_);
}

void FramePacer::setVsync(double refreshHz) {
    refreshHz_ = refreshHz;
    // A display refreshing at the target rate (within a hertz) paces the swaps, if its vsync
    // really holds them back: the first frames tell.
    vsyncPaces_ = target_ > 0 && refreshHz > 0 && std::fabs(refreshHz - target_) <= 1.0;
    intervals_.clear();
}

bool FramePacer::sleeps() const { return target_ > 0 && !vsyncPaces_; }

FramePacer::Clock::time_point FramePacer::deadline(Clock::time_point ready) {
    if (!sleeps()) return ready;
    if (!anchored_) {
        anchored_ = true;
        deadline_ = ready;
        return deadline_;
    }
    deadline_ += period_;
    if (ready - deadline_ > kStallPeriods * period_) deadline_ = ready; // a long stall: start again from now
    return deadline_;
}

void FramePacer::swapped(Clock::time_point at) {
    if (haveSwap_ && vsyncPaces_ && intervals_.size() < kVsyncCheckFrames) {
        intervals_.push_back(at - lastSwap_);
        if (intervals_.size() == kVsyncCheckFrames) {
            std::nth_element(intervals_.begin(), intervals_.begin() + kVsyncCheckFrames / 2, intervals_.end());
            const auto median = intervals_[kVsyncCheckFrames / 2];
            const auto refresh = std::chrono::duration<double>(1.0 / refreshHz_);
            if (median < refresh * 0.85) {
                vsyncPaces_ = false;
                anchored_ = false;
                logInfo("vsync does not hold the swaps back; the loop paces itself to " + std::to_string(target_) + " frames per second");
            }
        }
    }
    lastSwap_ = at;
    haveSwap_ = true;
}

void waitUntil(FramePacer::Clock::time_point t) {
    constexpr auto kShort = std::chrono::microseconds(1000); // timer slack and wake-up latency
    const auto now = FramePacer::Clock::now();
    if (t - now > kShort) std::this_thread::sleep_until(t - kShort);
    while (FramePacer::Clock::now() < t) std::this_thread::yield();
}

} // namespace ls
