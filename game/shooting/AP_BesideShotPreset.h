#pragma once
// The presets that put the camera beside the projectile on a predicted hit and slow the clock,
// then slow it again at the hit. They differ only in their slow-motion scales and in whether the
// camera keeps following at the hit.
#include "shooting/AS_ActionPreset.h"

namespace ls {

class AP_BesideShotPreset : public AS_ActionPreset {
public:
    void Shoot(SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;

protected:
    AP_BesideShotPreset(float detectedScale, float hitScale, bool followAtHit)
        : detectedScale_(detectedScale), hitScale_(hitScale), followAtHit_(followAtHit) {}

private:
    float detectedScale_;  // slow motion for 10 s from the predicted hit (not immediately)
    float hitScale_;       // slow motion for 3 s from the hit (immediately)
    bool followAtHit_;     // the camera keeps following at the hit
};

} // namespace ls
