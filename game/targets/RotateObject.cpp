#include "targets/RotateObject.h"

#include <ls/Tween.h>

namespace ls {

namespace {
int index(RotationAxis a) { return static_cast<int>(a); }
// Turns the axis index into a one-bit mask: Z has index 2, so 1 << 2 = 4.
Axis tweenAxis(RotationAxis a) { return static_cast<Axis>(1 << index(a)); }
} // namespace

void RotateObject::start() {
    if (!target) target = &object();
    if (r_type != Typee::Pendulum) return;
    SceneObject* t = target.get();
    Vec3 e = t->localEulerAngles();
    const float a = e[index(axis)];
    e[index(axis)] = a - pendulum_dist;
    t->setLocalEulerAngles(e);
    tween::rotateAxis(t, tweenAxis(axis), a + pendulum_dist, pendumum_time).local().ease(EaseType::easeInOutSine).loop(LoopType::PingPong);
}

void RotateObject::update() {
    if (r_type != Typee::Rotation || isPause || speed == 0) return;
    SceneObject* t = target.get();
    if (!t) return;
    Vec3 unit(0);
    unit[index(axis)] = 1;
    // Multiplying on the right turns the object about its own axis.
    t->setLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(speed), unit));
}

} // namespace ls
