#include "shooting/ShotHelpers.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>

#include <cmath>

namespace ls::shot {

void setShown(const Ref<SceneObject>& obj, bool shown) {
    if (SceneObject* o = obj.get()) o->setActive(shown);
}

SceneObject* copyOf(Engine& engine, const SceneObject& original, const Vec3& position, const Quat& rotation, SceneObject* parent) {
    try {
        return instantiate(engine, original.name(), position, rotation, parent);
    } catch (const ContentError& e) {
        logError("no template to copy " + original.path() + ": " + e.what());
        return nullptr;
    }
}

Quat lookRotation(const Vec3& dir) {
    const float len = glm::length(dir);
    // Written as a negated test so that a NaN length also gives the identity; len <= 1e-6f would
    // let it through.
    if (!(len > 1e-6f)) return Quat(1, 0, 0, 0);
    const Vec3 f = dir / len;
    // Yaw about y, then pitch about x (Euler order z, x, y).
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // A positive turn about x tips the forward axis down, hence the minus: straight up, (0, 1, 0),
    // gives a pitch of -90. The clamp keeps a rounding error just past 1 from turning asin into
    // NaN.
    const float pitch = glm::degrees(-std::asin(glm::clamp(f.y, -1.0f, 1.0f)));
    return eulerToQuat(Vec3(pitch, yaw, 0));
}

Vec3 normalizedOrZero(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0);
}

} // namespace ls::shot
