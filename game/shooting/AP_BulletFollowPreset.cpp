#include "shooting/AP_BulletFollowPreset.h"

#include "play/GameManager.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"

#include <ls/SceneObject.h>

namespace ls {

void AP_BulletFollowPreset::Shoot(SceneObject& bullet) {
    if (AS_ActionCamera* cam = ActionCam.get()) {
        cam->InAction = false;
        cam->ObjectLookAt = &bullet;
        cam->ObjectFollowing = &bullet;
    }
    AS_ActionPreset::Shoot(bullet);
}

void AP_BulletFollowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (cam && !cam->InAction) {
        cam->ObjectLookAt = &bullet.object();
        cam->ObjectFollowing = &bullet.object();
        cam->Follow = true;
        float x = 0;
        if (!bulletAxis.empty()) {
            if (axisVal < 0 || axisVal >= static_cast<int>(bulletAxis.size())) axisVal = 0;
            x = bulletAxis[static_cast<size_t>(axisVal)];
            axisVal = axisVal + 1 >= static_cast<int>(bulletAxis.size()) ? 0 : axisVal + 1;
        }
        closeIn();
        cam->SetPosition(bullet.object().position() + Vec3(x, 0.1f, 6), false);
        action(10);
        // Filmed with the camera moving along: slow enough to watch the whole flight.
        if (cam->myPerfectShoot) slowFlight(bullet, point);
        else slowMotion(0.4f, 10, true);
    }
    AS_ActionPreset::FirstDetected(bullet, hitter, point);
}

void AP_BulletFollowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& hitter, const Vec3& point) {
    if (AS_ActionCamera* cam = ActionCam.get()) {
        cam->Follow = false;
        // Watch the struck object from where the placement puts the camera: following it would
        // take the camera down with a figure that tips back or pieces that fall.
        cam->ObjectLookAt = &hitter.object();
        cam->ObjectFollowing = nullptr;
        standBack();
        action(3);
        slowMotion(0.3f, 1.2f, false);
        cam->SetPosition(hitter.object().position() - Vec3(0, 0, 5), cam->Detected);
        cam->StopAnim();
        if (GameManager* gm = GameManager::instance.get()) gm->ResumeAllTweenings();
    }
    AS_ActionPreset::TargetHited(bullet, hitter, point);
}

} // namespace ls
