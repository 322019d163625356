#pragma once
// As the fast-hit preset, with slow motion 0.1 at the hit.
#include "game/shooting/AS_ActionPreset.h"

namespace ls {

class AP_HitSlowPreset : public AS_ActionPreset {
public:
    void Shoot(SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
};

} // namespace ls
