#pragma once
// A streak behind a projectile: one stretched child mesh that grows with the distance flown, up
// to maxLength, so a shot filmed in slow motion reads as a line of travel.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;

class ShotTrail : public Component {
public:
    Ref<SceneObject> trail; // a child drawn as a unit box along its local z
    float maxLength = 2.5f; // metres
    float width = 0.02f;    // metres

    void start() override;
    void lateUpdate() override;

private:
    Vec3 from_{0};
};

} // namespace ls
