/*
 * Sets the camera beside the projectile at the first detection with time at 0.5, then drops time
 * to 0.1 at the hit. Shoot clears InAction and Follow, which opens the way for the next detection.
 * The base method is called after the camera work in every case.
 */
#include "game/shooting/AP_HitSlowPreset.h"

#include "game/shooting/AS_ActionCamera.h"
#include "game/shooting/AS_Bullet.h"

#include <ls/SceneObject.h>

namespace ls {

void AP_HitSlowPreset::Shoot(SceneObject& bullet) {
    if (AS_ActionCamera* cam = ActionCam.get()) {
        cam->InAction = false;
        cam->Follow = false;
    }
    AS_ActionPreset::Shoot(bullet);
}

void AP_HitSlowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (cam && !cam->InAction) {
        cam->Follow = true;
        const SceneObject& b = bullet.object();
        cam->SetPosition(b.position() + b.right() - 2.0f * b.forward(), false);
        slowMotion(0.5f, 10, false);
    }
    AS_ActionPreset::FirstDetected(bullet, hitter, point);
}

void AP_HitSlowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    // Once HitTarget is set, further hits skip the camera work and do not restart the slow motion
    // here. Clearing both targets leaves the camera with its last computed position and aim.
    if (cam && !cam->HitTarget) {
        cam->Follow = true;
        cam->ObjectLookAt = nullptr;
        cam->ObjectFollowing = nullptr;
        action(3);
        slowMotion(0.1f, 3, true);
    }
    AS_ActionPreset::TargetHited(bullet, hitter, point);
}

} // namespace ls
