#pragma once
// Records each buzz in the trace ("vibrate" with the clamped "ms").
#include <ls/services/Vibrator.h>

namespace ls {

class HeadlessVibrator : public Vibrator {
protected:
    void vibrateClamped(int64_t milliseconds) override;
};

} // namespace ls
