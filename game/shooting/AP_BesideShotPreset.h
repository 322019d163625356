#pragma once
// The presets that put the camera behind and beside the projectile on a predicted hit and
// follow it in slow motion, then hold the camera where it is and slow the clock again at the hit.
// They differ in how long the flight is shown, the slow motion at the hit and whether the camera
// keeps following at the hit.
#include "shooting/AS_ActionPreset.h"

namespace ls {

class AP_BesideShotPreset : public AS_ActionPreset {
public:
    void Shoot(SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;

protected:
    AP_BesideShotPreset(float flight, float hitScale, bool followAtHit) : hitScale_(hitScale), followAtHit_(followAtHit) {
        flightSeconds = flight;
    }

private:
    float hitScale_;   // slow motion for 3 s from the hit (immediately)
    bool followAtHit_; // the camera keeps following at the hit
};

} // namespace ls
