#pragma once
// Places the camera beside the projectile on the predicted hit; slow motion 0.2 at the hit.
#include "game/shooting/AS_ActionPreset.h"

namespace ls {

class AP_FastHit : public AS_ActionPreset {
public:
    void Shoot(SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
};

} // namespace ls
