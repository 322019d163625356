#include "shooting/AS_Bullet.h"

#include "play/GameManager.h"
#include "play/LevelDetails.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_ActionPreset.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/ActionCameraLookAt.h"
#include "shooting/ShotEffects.h"
#include "shooting/ShotHelpers.h"

#include <ls/Audio.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/SceneObject.h>
#include <ls/Tween.h>

#include <algorithm>

namespace ls {

void AS_Bullet::awake() {
    if (ActionCameraLookAt* look = ActionCameraLookAt::instance.get()) look->sendTargetToCamLookat = true;
    initialVelocity = object().forward() * ForceShoot;
    // pointShoot and initialPosition stay at the launch point, while latestPosition and lastCheck_
    // move on with the frames and the checks.
    initialPosition = pointShoot = latestPosition = lastCheck_ = object().position();
    if (RigidBody* rb = getComponent<RigidBody>()) {
        rb->mass = 1;
        rb->drag = 0;
        rb->angularDrag = 0;
        rb->apply();
    }
    if (AS_ActionCamera* cam = AS_ActionCamera::instance.get()) {
        actionPreset = cam->GetPresets();
        if (AS_ActionPreset* p = actionPreset.get()) p->Shoot(object());
    }
}

void AS_Bullet::onEnable() {
    if (const GameManager* gm = GameManager::instance.get()) ParticleHit = gm->hitParticle;
}

void AS_Bullet::start() {
    if (GameManager* gm = GameManager::instance.get()) gm->PauseAllTweenings();
    hited = false;
    if (AudioSource* src = getComponent<AudioSource>()) src->mute = false;
    RigidBody* rb = getComponent<RigidBody>();
    // An immediate hit needs no prediction, and a body without gravity gets none. HitCheck may
    // have destroyed the projectile, hence the test before the velocity is set.
    if (!HitCheck(true) && rb && rb->useGravity && !destroyed) PredictTrajectory();
    if (rb && !destroyed) rb->setVelocity(initialVelocity);
}

void AS_Bullet::update() {
    if (destroyed) return;
    const Vec3 p = object().position();
    runningmMagnitude = glm::length(p - latestPosition);
    if (runningmMagnitude <= 2) runningmMagnitude = 2;
    latestPosition = p;
}

void AS_Bullet::fixedUpdate() {
    if (destroyed) return;
    if (RigidBody* rb = getComponent<RigidBody>()) {
        const Vec3 v = rb->velocity();
        // A near-zero velocity has no direction to face, so the last rotation stays.
        if (glm::length(v) > 1e-6f) object().setRotation(shot::lookRotation(v));
    }
    HitCheck(false);
    if (rotate && !destroyed) {
        const float turn = 150.0f * engine().time().fixedDeltaTime;
        object().setLocalRotation(object().localRotation() * eulerToQuat(Vec3(0, 0, turn)));
    }
}

void AS_Bullet::onDestroy() {
    // The moving props freeze while a shot flies and move again once it is over, whichever
    // preset filmed it and whether it struck anything.
    if (GameManager* gm = GameManager::instance.get()) gm->ResumeAllTweenings();
}

void AS_Bullet::AimAt(const Vec3& point) {
    const Vec3 from = object().position();
    Vec3 d = point - from;
    const float distance = glm::length(d);
    if (!(distance > 1e-4f)) return;
    const RigidBody* rb = getComponent<RigidBody>();
    if (rb && rb->useGravity && ForceShoot > 0) {
        // Aim above the point by the drop over the flight time (a few millimetres at rifle speed).
        const float t = distance / ForceShoot;
        d -= 0.5f * physics::gravity(engine()) * t * t;
    }
    const Vec3 dir = glm::normalize(d);
    object().setRotation(shot::lookRotation(dir));
    initialVelocity = dir * ForceShoot;
}

bool AS_Bullet::filmsHit(const AS_BulletHiter& h) const {
    if (h.point > 0) return true;
    const AS_ActionCamera* cam = AS_ActionCamera::instance.get();
    return cam && cam->Detected && actionPreset;
}

// Prefers the body's current velocity. The first check runs before start has set that, so the
// launch velocity can stand in, with the forward axis as the last resort.
Vec3 AS_Bullet::flightDirection() const {
    if (const RigidBody* rb = getComponent<RigidBody>()) {
        const Vec3 v = rb->velocity();
        if (glm::length(v) > 1e-6f) return glm::normalize(v);
    }
    if (glm::length(initialVelocity) > 1e-6f) return glm::normalize(initialVelocity);
    return object().forward();
}

bool AS_Bullet::HitCheck(bool first) {
    if (destroyed) return false;
    float L = first ? FirstRaylength : runningmMagnitude;
    if (L <= 2) L = 2.5f;
    const Vec3 pos = object().position();
    // Physics steps and frames need not alternate: the check also covers everything crossed
    // since the previous check.
    if (!first) L = std::max(L, glm::length(pos - lastCheck_));
    lastCheck_ = pos;

    const Vec3 dir = flightDirection();
    const auto hit = physics::raycast(engine(), pos - dir * L, dir, L);
    if (!hit || !hit->collider) return false;
    Collider* col = hit->collider;
    SceneObject& struck = col->object();

    const bool ignored = std::find(IgnoreTag.begin(), IgnoreTag.end(), struck.tag()) != IgnoreTag.end();
    const bool already = std::any_of(hittedList.begin(), hittedList.end(), [col](const Ref<Collider>& c) { return c.get() == col; });
    if (ignored || struck.tag() == object().tag() || already || static_cast<int>(hittedList.size()) > HitCountMax) return false;
    hittedList.push_back(col);
    (first ? firsthited : hited) = true;
    if (ShotEffects* fx = ShotEffects::instance.get()) fx->OnImpact(*hit, dir, struck.getComponent<AS_BulletHiter>());

    if (RigidBody* rb = struck.getComponent<RigidBody>()) rb->addForce(dir * static_cast<float>(HitForce));

    GameManager* gm = GameManager::instance.get();
    AS_BulletHiter* h = struck.getComponent<AS_BulletHiter>();
    if (!h) {
        if (gm) gm->ShowHitPointUI("Miss");
    } else {
        bulletHit = h;
        const bool filmed = filmsHit(*h);
        if (ActionCameraLookAt* look = ActionCameraLookAt::instance.get(); filmed && look && !look->target) {
            try {
                look->target = instantiate(engine(), "TargetNew", hit->point, Quat(1, 0, 0, 0), &h->object());
            } catch (const ContentError& e) {
                logError(std::string("AS_Bullet: no marker template: ") + e.what());
            }
        }
        if (h->object().tag() == "BulletBlocker")
            if (LevelDetails* level = LevelDetails::instance.get()) level->RemoveBlocker();
        if (SceneObject* parent = h->object().parent(); parent && h->shakeParentWhenHitted)
            tween::shake(parent, Vec3(0, 0, 0.09f), 0.2f).ease(EaseType::easeOutSine);
        if (AS_ActionPreset* p = actionPreset.get(); p && filmed) p->TargetHited(*this, *h, hit->point);
        object().setPosition(hit->point);
        h->OnHit(*hit, *this);
        totalHitPoints.push_back(h->point);
    }

    runningLength = glm::length(pointShoot - object().position());

    AS_BulletHiter* last = bulletHit.get();
    if (SceneObject* effect = ParticleHit.get(); effect && last && last->point != 0 && !last->breakPieceParent) {
        if (SceneObject* fx = shot::copyOf(engine(), *effect, hit->point, struck.rotation())) {
            fx->setActive(true);
            fx->setParent(struck.parent());
            Vec3 lp = fx->localPosition();
            lp.z = -0.0015f;
            fx->setLocalPosition(lp);
            // The mark's quad shows its -z side: that side faces along the surface's normal.
            fx->setRotation(shot::lookRotation(-hit->normal));
        }
    }

    if (DestroyWhenHit || static_cast<int>(hittedList.size()) >= HitCountMax) {
        destroyed = true;
        if (AS_ActionPreset* p = actionPreset.get()) p->OnBulletDestroy();
        if (!object().isDestroyed()) engine().destroy(&object());
    }
    return true;
}

AS_BulletHiter* AS_Bullet::PredictTrajectory() {
    const float speed = glm::length(initialVelocity);
    if (!(speed > 0)) return nullptr;
    const float dt = 1.0f / speed;
    const Vec3 g = physics::gravity(engine());
    Vec3 p = initialPosition, v = initialVelocity;
    const int steps = static_cast<int>(DetectorLength);
    for (int i = 0; i < steps; ++i) {
        const Vec3 next = p + v * dt + 0.5f * g * dt * dt;
        v += g * dt;
        const Vec3 d = next - p;
        const float len = glm::length(d);
        if (len > 0)
            for (const RaycastHit& hit : physics::raycastAll(engine(), p, d / len, 1.0f)) {
                if (!hit.object) continue;
                if (AS_BulletHiter* h = hit.object->getComponent<AS_BulletHiter>()) {
                    // Only a hit that scores is worth a replay; a miss into the backstop is not.
                    if (AS_ActionPreset* preset = actionPreset.get(); preset && h->point > 0) preset->FirstDetected(*this, *h, hit.point);
                    return h;
                }
            }
        p = next;
    }
    return nullptr;
}

} // namespace ls
