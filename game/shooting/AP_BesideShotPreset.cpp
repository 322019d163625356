#include "shooting/AP_BesideShotPreset.h"

#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"

#include <ls/SceneObject.h>

namespace ls {

void AP_BesideShotPreset::Shoot(SceneObject& bullet) {
    if (AS_ActionCamera* cam = ActionCam.get()) {
        cam->InAction = false;
        cam->Follow = false;
    }
    AS_ActionPreset::Shoot(bullet);
}

void AP_BesideShotPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (cam && !cam->InAction) {
        // Behind and beside the projectile, following it, with the screen taken over so that
        // the hand-back covers a flight that ends without a hit.
        cam->ObjectLookAt = &bullet.object();
        cam->Follow = true;
        closeIn();
        const SceneObject& b = bullet.object();
        cam->SetPosition(b.position() + b.right() - 2.0f * b.forward(), false);
        action(10);
        slowFlight(bullet, point);
    }
    AS_ActionPreset::FirstDetected(bullet, hitter, point);
}

void AP_BesideShotPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (cam && !cam->HitTarget) {
        if (followAtHit_) cam->Follow = true;
        cam->ObjectLookAt = nullptr;
        cam->ObjectFollowing = nullptr;
        action(3);
        slowMotion(hitScale_, 3, true);
    }
    AS_ActionPreset::TargetHited(bullet, hitter, point);
}

} // namespace ls
