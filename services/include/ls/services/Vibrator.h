#pragma once
// Haptic buzz of the device. Every request is clamped to [kMinMs, kMaxMs] milliseconds before it
// reaches the platform: a zero or negative time still gives the shortest buzz (the caller asked
// for feedback), and nothing buzzes for longer than five seconds.
#include <cstdint>

namespace ls {

class Vibrator {
public:
    static constexpr int64_t kMinMs = 1;
    static constexpr int64_t kMaxMs = 5000;

    virtual ~Vibrator() = default;
    void vibrate(int64_t milliseconds) { vibrateClamped(clampMs(milliseconds)); }
    static int64_t clampMs(int64_t milliseconds) { return milliseconds < kMinMs ? kMinMs : milliseconds > kMaxMs ? kMaxMs : milliseconds; }

protected:
    // Called with a time already in [kMinMs, kMaxMs].
    virtual void vibrateClamped(int64_t milliseconds) = 0;
};

} // namespace ls
