#include "shooting/ShotTrail.h"

#include <ls/SceneObject.h>

#include <algorithm>

namespace ls {

void ShotTrail::start() { from_ = object().position(); }

void ShotTrail::lateUpdate() {
    SceneObject* t = trail.get();
    if (!t) return;
    const float length = std::min(glm::length(object().position() - from_), maxLength);
    t->setActive(length > 1e-3f);
    // Sizes in metres whatever the projectile's own scale.
    const Vec3 s = glm::max(glm::abs(object().lossyScale()), Vec3(1e-6f));
    t->setLocalScale(Vec3(width / s.x, width / s.y, std::max(length, 1e-3f) / s.z));
    t->setLocalPosition(Vec3(0, 0, -0.5f * length / s.z));
}

} // namespace ls
