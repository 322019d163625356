#include "shooting/Gun.h"

#include "play/GameManager.h"
#include "play/StaticVariables.h"
#include "play/Vibration.h"
#include "shooting/AS_Bullet.h"
#include "shooting/GunController.h"
#include "shooting/ShotEffects.h"
#include "shooting/ShotHelpers.h"
#include "shooting/WeaponHolder.h"

#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/Preferences.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>
#include <ls/Trace.h>

namespace ls {

void Gun::onEnable() { _instance = this; }

void Gun::start() {
    if (WeaponHolder* wh = WeaponHolder::instance.get())
        if (AudioSource* src = wh->gunAudioSource.get()) src->clip = shootClip;
    DisableArrow();
}

void Gun::EnableArrow() {
    shot::setShown(arrow, true);
    shot::setShown(thread, false);
}

void Gun::DisableArrow() {
    shot::setShown(arrow, false);
    shot::setShown(thread, true);
}

void Gun::update() {
    GunController* gc = GunController::_instance.get();
    if (!gc || !gc->isShoot) return;
    // Cleared before firing, so one request gives one shot.
    gc->isShoot = false;
    fire();
}

Vec3 Gun::aimPoint() const {
    const Camera* cam = mainCamera.get();
    const SceneObject& eye = cam ? cam->object() : object();
    const Vec3 from = eye.position(), ahead = eye.forward();
    for (const RaycastHit& h : physics::raycastAll(engine(), from, ahead, kAimRange)) {
        if (!h.object) continue;
        // What a projectile passes through does not stop the aim either.
        const std::string& tag = h.object->tag();
        if (tag == "Player" || tag == "Bullet") continue;
        return h.point;
    }
    return from + ahead * kAimRange;
}

void Gun::fire() {
    Camera* cam = mainCamera.get();
    const Vec3 pos = cam ? cam->object().position() : object().position();
    const Quat rot = cam ? cam->object().rotation() : object().rotation();
    // The projectile starts just above the eye and converges on the point under the cross-hair.
    const Vec3 aim = aimPoint();
    try {
        SceneObject* p = instantiate(engine(), kProjectileTemplate, pos + Vec3(0, 0.05f, 0), rot);
        if (AS_Bullet* b = p ? p->getComponent<AS_Bullet>() : nullptr) b->AimAt(aim);
    } catch (const ContentError& e) {
        logError(std::string("Gun: cannot create the projectile: ") + e.what());
    }
    if (ShotEffects* fx = ShotEffects::instance.get()) fx->OnShot(*this);
    GameManager* gm = GameManager::instance.get();
    if (gm) gm->ReduceBulletCount();
    if (engine().prefs().getInt("isSound", 0) != 1)
        if (WeaponHolder* wh = WeaponHolder::instance.get())
            if (AudioSource* src = wh->gunAudioSource.get()) src->play();
    Vibration::Vibrate((gm ? gm->vibrateValue : 20) + 10);
    if (gm) shot::setShown(gm->crossHair, false);
    trace().event("shot").integer("weapon", StaticVariables::CurrentGun).integer("bullets", gm ? gm->currentBullets : 0);
}

} // namespace ls
