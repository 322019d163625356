#pragma once
// Slow motion 0.1 from the predicted hit on; the hit restarts it for 3 s.
#include "game/shooting/AS_ActionPreset.h"

namespace ls {

class AP_SlowHitPreset : public AS_ActionPreset {
public:
    void Shoot(SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
};

} // namespace ls
