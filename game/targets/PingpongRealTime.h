#pragma once
// The scale pulse of PingPong with its own easing, on real time (it keeps pulsing while the
// game is slowed or stopped).
#include "targets/PingPong.h"

namespace ls {

class Pingpong : public PingPong {
public:
    EaseType easetype = EaseType::easeInQuad;

    void start() override;
};

} // namespace ls
