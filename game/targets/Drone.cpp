#include "targets/Drone.h"

#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<Drone> kPingPong{"PingPong"};

void Drone::start() {
    SceneObject* self = &object();
    tween::moveAxis(self, AxisZ, initPos, 1).local().ease(EaseType::linear);
    const Vec3 e = self->eulerAngles();
    self->setEulerAngles({-35, e.y, e.z});
    tween::rotateAxis(self, AxisX, 0, 1).local().ease(EaseType::linear);
    invoke(kPingPong, 1);
}

void Drone::PingPong() { tween::moveAxis(&object(), AxisY, 5.5f, 2).local().ease(EaseType::linear).loop(LoopType::PingPong); }

void Drone::MovePos() {
    if (_posIndex > 1) return;
    ++_posIndex;
    _pos = object().position().z + 7;
    tween::moveAxis(&object(), AxisZ, _pos, 0.5f).local().ease(EaseType::linear).realTime().onComplete(this, kPingPong);
}

} // namespace ls
