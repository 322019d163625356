#pragma once
// Eases its object towards a target each frame.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;

class CamTarget : public Component {
public:
    Ref<SceneObject> target;
    float camSpeed = 50;
    Vec3 lerpPos{0};

    void update() override;
};

} // namespace ls
