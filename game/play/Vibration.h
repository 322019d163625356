#pragma once
// The vibrate operation: buzzes the device unless the pause page's vibration switch is off.
#include <cstdint>

namespace ls {

struct Vibration {
    // Milliseconds (20 for a touch, 40 for a booked hit). Nothing while "isVibration" is 1.
    static void Vibrate(int64_t milliseconds);
};

} // namespace ls
