#pragma once
// Films the projectile from beside it (x offsets cycled through bulletAxis) in strong slow
// motion, then frames the struck hitter and lets the moving props go again.
#include "shooting/AS_ActionPreset.h"

#include <vector>

namespace ls {

class AP_BulletFollowPreset : public AS_ActionPreset {
public:
    // Cursor into bulletAxis shared by every bullet-follow preset.
    static inline int axisVal = 0;

    std::vector<float> bulletAxis;

    void Shoot(SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) override;
};

} // namespace ls
