#include "shooting/AS_ActionPreset.h"

#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_BulletHiter.h"

#include <ls/Engine.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

namespace ls {

void AS_ActionPreset::awake() { instance = this; }

void AS_ActionPreset::Initialize() {
    if (!ActionCam) ActionCam = AS_ActionCamera::instance;
}

void AS_ActionPreset::start() {
    engine().time().setTimeScale(1);
    Initialize();
    if (AS_ActionCamera* cam = ActionCam.get())
        if (Camera* c = cam->Cam.get()) c->setEnabled(false);
}

void AS_ActionPreset::Shoot(SceneObject&) {}

void AS_ActionPreset::FirstDetected(AS_Bullet&, AS_BulletHiter& hitter, const Vec3&) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    if (Camera* c = cam->Cam.get()) c->setEnabled(true);
    cam->Detected = true;
    cam->ObjectLookAtRoot = hitter.RootObject;
}

void AS_ActionPreset::TargetDetected(AS_Bullet&, AS_BulletHiter& hitter, const Vec3&) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    cam->Detected = true;
    cam->ObjectLookAtRoot = hitter.RootObject;
}

void AS_ActionPreset::TargetHited(AS_Bullet&, AS_BulletHiter& hitter, const Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    cam->HitTarget = true;
    cam->ObjectLookAtRoot = hitter.RootObject;
    cam->PositionHit = point;
}

void AS_ActionPreset::OnBulletDestroy() {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    if (!cam->HitTarget) {
        cam->ClearTarget();
        cam->timeScaleTarget = 1;
    }
}

void AS_ActionPreset::slowMotion(float s, float d, bool immediately) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    cam->timeScaleTarget = s;
    cam->SlowTimeDuration = d;
    cam->slowtimeTemp = engine().time().realTime;
    if (immediately) engine().time().setTimeScale(s);
}

void AS_ActionPreset::action(float d) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    cam->TimeDuration = d;
    cam->timeTemp = engine().time().realTime;
    cam->setTarget();
}

} // namespace ls
