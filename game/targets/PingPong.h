#pragma once
// Pulses the object's x and y scale to (x, y) and back, forever, after startAfter seconds.
#include <ls/Component.h>

namespace ls {

class PingPong : public Component {
public:
    float x = 0.8f, y = 0.8f;
    float time = 0.5f;
    float startAfter = 2;

    void start() override;
};

} // namespace ls
