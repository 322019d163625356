#pragma once
// Pulses the object's x and y scale to (x, y) and back, forever, after startAfter seconds of
// game time, linearly. Pingpong (PingpongRealTime.h) is the same pulse with its own easing on
// real time.
#include <ls/Component.h>
#include <ls/Ease.h>

namespace ls {

class PingPong : public Component {
public:
    float x = 0.8f, y = 0.8f;
    float time = 0.5f;
    float startAfter = 2;

    void start() override;

protected:
    void pulse(EaseType ease, bool realTime);
};

} // namespace ls
