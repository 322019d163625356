#pragma once
// The scale pulse of PingPong with its own easing, on real time (it keeps pulsing while the
// game is slowed or stopped).
#include <ls/Component.h>
#include <ls/Ease.h>

namespace ls {

class Pingpong : public Component {
public:
    float x = 0.8f, y = 0.8f;
    float time = 0.5f;
    float startAfter = 2;
    EaseType easetype = EaseType::easeInQuad;

    void start() override;
};

} // namespace ls
