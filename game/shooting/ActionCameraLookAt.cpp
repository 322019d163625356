#include "shooting/ActionCameraLookAt.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>

#include <cmath>

namespace ls {

namespace {

// Spherical interpolation of two points as vectors from the origin: the direction turns, the
// length interpolates linearly.
Vec3 slerpPoint(const Vec3& a, const Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    // A point at the origin has no direction to turn, so a straight blend is used.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vec3 da = a / la, db = b / lb;
    const float cosAngle = glm::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    const float len = la + (lb - la) * t;
    // Nearly equal directions would divide by a sine close to zero below.
    if (angle < 1e-5f) return glm::normalize(da + (db - da) * t) * len;
    const float s = std::sin(angle);
    const Vec3 dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    return dir * len;
}

} // namespace

void ActionCameraLookAt::awake() { instance = this; }

void ActionCameraLookAt::lateUpdate() {
    SceneObject* t = target.get();
    if (!t) return;
    const Vec3 goal = t->position();
    object().lookAt(goal);
    // A frame of 0.02 s gives 0.006 of the way.
    const float f = glm::clamp(engine().time().deltaTime * 0.3f, 0.0f, 1.0f);
    object().setPosition(slerpPoint(object().position(), goal, f));
}

} // namespace ls
