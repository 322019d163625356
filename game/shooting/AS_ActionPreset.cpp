#include "shooting/AS_ActionPreset.h"

#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"

#include <ls/Engine.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

#include <algorithm>

namespace ls {

void AS_ActionPreset::awake() { instance = this; }

void AS_ActionPreset::Initialize() {
    // A camera already assigned is kept; the shared instance only fills a gap.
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
        cam->setTimeScaleTarget(1);
    }
}

void AS_ActionPreset::slowMotion(float s, float d, bool immediately) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    cam->setTimeScaleTarget(s, immediately);
    cam->SlowTimeDuration = d;
    cam->slowtimeTemp = engine().time().realTime;
    if (immediately) {
        Time& clock = engine().time();
        clock.setTimeScale(s);
        // The physics steps take the slow pace from this frame on: the game time the frame had
        // already covered at the old pace would otherwise carry a projectile metres at once.
        clock.fixedDeltaTime = cam->initialFixedTimeStep * clock.timeScale();
        clock.fixedTime = clock.time;
    }
}

void AS_ActionPreset::slowFlight(const AS_Bullet& bullet, const Vec3& point) {
    const float speed = glm::length(bullet.initialVelocity);
    const float distance = glm::length(point - bullet.object().position());
    if (!(speed > 0) || !(flightSeconds > 0)) return;
    // Far below 1 at rifle speed: 12 m in 1.5 s is a scale of about 0.005.
    const float scale = std::clamp(distance / (speed * flightSeconds), 0.0005f, 1.0f);
    // A second to spare: a projectile that does not arrive flies on at full speed.
    slowMotion(scale, flightSeconds + 1, true);
}

void AS_ActionPreset::closeIn() {
    if (AS_ActionCamera* cam = ActionCam.get()) cam->LengthOffset = flightDistance - cam->Length;
}

void AS_ActionPreset::standBack() {
    if (AS_ActionCamera* cam = ActionCam.get()) cam->LengthOffset = 0;
}

void AS_ActionPreset::action(float d) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    cam->TimeDuration = d;
    cam->timeTemp = engine().time().realTime;
    cam->setTarget();
}

} // namespace ls
