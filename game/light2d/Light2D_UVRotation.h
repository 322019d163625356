#pragma once
// Turns the texture coordinates of the emitter beside it: every frame adds speed times the
// frame's game time to the emitter's uvVariable (the emitter wraps it back into range).
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class Light2DEmitter;

class Light2D_UVRotation : public Component {
public:
    float speed = 5;             // per second: degrees (planar mapping) or U (radial mapping)
    Ref<Light2DEmitter> emitter; // found on the same object at start

    void start() override;
    void update() override;
};

} // namespace ls
