#include "shooting/AS_ActionCamera.h"

#include "play/GameManager.h"
#include "shooting/AS_ActionPreset.h"
#include "shooting/AS_Bullet.h"
#include "shooting/ActionCameraLookAt.h"
#include "shooting/GunController.h"
#include "shooting/ShotHelpers.h"

#include <ls/Animator.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>
#include <ls/TypeRegistry.h>

#include <algorithm>
#include <typeindex>

namespace ls {

namespace {
constexpr float kOwnSurface = 0.5f; // metres from the looked-at point
} // namespace

void AS_ActionCamera::awake() { instance = this; }

void AS_ActionCamera::start() {
    if (Animator* a = anim.get()) a->setEnabled(false);
    for (const auto& p : ActionPresets)
        if (AS_ActionPreset* preset = p.get()) preset->Initialize();
    initialFixedTimeStep = 0.02f;
    // The camera's rest position is kept so that StopAnim can put it back after an animation.
    if (Camera* c = Cam.get()) camLocalPos = c->object().localPosition();
}

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    const int n = static_cast<int>(ActionPresets.size());
    if (n == 0) return nullptr;
    int i = engine().random().range(0, n);
    if (PresetIndex >= 0 && PresetIndex < n) i = PresetIndex;
    AS_ActionPreset* chosen = ActionPresets[static_cast<size_t>(i)].get();
    const TypeInfo* type = chosen ? registry().find(std::type_index(typeid(*chosen))) : nullptr;
    trace()
        .event("camera_preset")
        .integer("index", i)
        .str("type", type ? type->name : std::string())
        .str("object", chosen ? chosen->object().path() : std::string());
    return chosen;
}

void AS_ActionCamera::setTimeScaleTarget(float target, bool immediately) {
    if (target == timeScaleTarget && !immediately) return;
    timeScaleTarget = target;
    trace().event("time_scale").num("target", target).flag("immediately", immediately);
}

void AS_ActionCamera::setCamEnabled(bool on) {
    if (Camera* c = Cam.get()) c->setEnabled(on);
}

void AS_ActionCamera::update() {
    Time& clock = engine().time();
    if (!(clock.timeScale() > 0)) return;
    const float scale = clock.timeScale();
    const float delta = (timeScaleTarget - scale) * clock.deltaTime * TimeChangeSpeed;
    if (scale + delta >= 0 && scale + delta <= 100) clock.setTimeScale(scale + delta);
    clock.fixedDeltaTime = initialFixedTimeStep * clock.timeScale();
    const double now = clock.realTime;
    if (now >= timeTemp + TimeDuration) ClearTarget();
    if (now >= slowtimeTemp + SlowTimeDuration) setTimeScaleTarget(1);
    if (cameraTemp) {
        for (const auto& r : cams)
            if (Camera* c = r.get(); c && c != Cam.get()) c->setEnabled(false);
        setCamEnabled(true);
    }
}

void AS_ActionCamera::fixedUpdate() {
    if (!myPerfectShoot) return;
    const float f = std::clamp(Damping, 0.0f, 1.0f);
    // Moves a fixed share of the remaining gap per step: 0.25 covers a quarter and 1 jumps there.
    // The clamp prevents overshooting.
    object().setPosition(object().position() + (cameraPosition - object().position()) * f);
    const Vec3 aim = lookAtPosition + LookAtOffset;
    // An aim point on top of the viewer gives no direction, so turning is skipped.
    if (glm::length(aim - object().position()) > 1e-6f) object().lookAt(aim);
    if (Camera* c = Cam.get(); c && c->enabled() && glm::length(aim - c->object().position()) > 1e-6f) c->object().lookAt(aim);
    // The recomputed position and aim take effect on the next step.
    cameraCollision();
}

void AS_ActionCamera::cameraCollision() {
    if (SceneObject* look = ObjectLookAt.get()) {
        lookAtPosition = look->position();
        if (Follow) ObjectFollowing = ObjectLookAt;
    }
    if (SceneObject* follow = ObjectFollowing.get())
        cameraPosition = follow->position() + shot::normalizedOrZero(CameraOffset) * (Length + LengthOffset);

    uint32_t mask = PhysicsWorld::kDefaultRayMask;
    if (IgnoreCameraLayer >= 0 && IgnoreCameraLayer < 32) mask &= ~(1u << IgnoreCameraLayer);
    // `skip`: hits this close to the start are the filmed object's own surface (its colliders
    // follow its motion one physics step late), not something in the way.
    auto firstObstacle = [&](const Vec3& from, const Vec3& dir, float len, float skip) -> const RaycastHit* {
        static thread_local std::vector<RaycastHit> hits;
        hits = physics::raycastAll(engine(), from, dir, len, mask);
        for (const RaycastHit& h : hits)
            if (h.object && h.object != &object() && h.distance >= skip) return &h;
        return nullptr;
    };

    // From the looked-at point towards the wanted position: the rig may still face the way it
    // looked before this placement, so its own backward axis can point anywhere.
    const Vec3 from = lookAtPosition + LookAtOffset;
    Vec3 back = shot::normalizedOrZero(cameraPosition - from);
    if (back == Vec3(0)) back = -object().forward();
    if (const RaycastHit* h = firstObstacle(from, back, glm::length(from - cameraPosition) + 1, kOwnSurface)) {
        cameraPosition = h->point;
        CameraOffset = shot::normalizedOrZero(h->point - lookAtPosition);
    }
    if (const RaycastHit* h = firstObstacle(object().position(), Vec3(0, -1, 0), 1, 0)) {
        cameraPosition.y = h->point.y + 1;
        CameraOffset = shot::normalizedOrZero(cameraPosition - lookAtPosition);
    }
}

// Without blend the object jumps at once; with it, fixedUpdate closes the gap. When a look and a
// follow target are both set, cameraCollision rebuilds the position from the offset, so only the
// direction of the given position lasts.
void AS_ActionCamera::SetPosition(const Vec3& position, bool blend) {
    cameraPosition = position;
    if (!blend) object().setPosition(position);
    if (SceneObject* look = ObjectLookAt.get()) CameraOffset = shot::normalizedOrZero(position - look->position());
    cameraCollision();
}

void AS_ActionCamera::setTarget() {
    InAction = true;
    CameraActive();
    // Comes after CameraActive, which may have disabled this camera as a member of cams.
    setCamEnabled(true);
}

void AS_ActionCamera::CameraActive() {
    // A second call would record the cameras as already disabled and lose their real states.
    if (cameraTemp) return;
    const auto bullets = engine().findAll<AS_Bullet>();
    bullet = bullets.empty() ? nullptr : bullets.front();
    cameraEnabledTemp.clear();
    for (const auto& r : cams) {
        Camera* c = r.get();
        cameraEnabledTemp.push_back(c && c->enabled());
        if (c) c->setEnabled(false);
    }
    cameraTemp = true;
}

void AS_ActionCamera::StopAnim() {
    if (Animator* a = anim.get()) a->setEnabled(false);
    if (Camera* c = Cam.get()) c->object().setLocalPosition(camLocalPos);
}

void AS_ActionCamera::ClearTarget() {
    Follow = false;
    HitTarget = false;
    InAction = false;
    Detected = false;
    ObjectLookAt = nullptr;
    ObjectFollowing = nullptr;
    ObjectLookAtRoot = nullptr;
    LengthOffset = 0;
    LookAtOffset = Vec3(0);
    CameraRestore();
}

void AS_ActionCamera::CameraRestore() {
    // ClearTarget repeats every frame after the deadline, so this exit makes the handover happen
    // once.
    if (!cameraTemp) return;
    if (GunController* gc = GunController::_instance.get()) gc->ReloadAnimation();
    if (GameManager* gm = GameManager::instance.get()) shot::setShown(gm->touchPad, true);
    if (ActionCameraLookAt* look = ActionCameraLookAt::instance.get()) {
        look->sendTargetToCamLookat = false;
        look->target = nullptr;
    }
    if (Camera* c = Cam.get()) {
        c->object().setLocalPosition(Vec3(0));
        c->object().setLocalRotation(Quat(1, 0, 0, 0));
        c->setEnabled(false);
    }
    if (AS_Bullet* b = bullet.get(); b && !b->object().isDestroyed()) logError("Bullet Active ... destroy now : " + b->object().name());
    if (Animator* a = anim.get()) a->setEnabled(false);
    cameraTemp = false;
    // States are matched by index, so they are applied only while both lists have equal length.
    // Coming last, they also decide the state of Cam if it is listed in cams.
    if (cameraEnabledTemp.size() == cams.size())
        for (size_t i = 0; i < cams.size(); ++i)
            if (Camera* c = cams[i].get()) c->setEnabled(cameraEnabledTemp[i]);
}

} // namespace ls
