#include "shooting/GunController.h"

#include "play/GameManager.h"
#include "play/HelpController.h"
#include "play/SoundManager.h"
#include "play/StaticVariables.h"
#include "play/Vibration.h"
#include "shooting/Gun.h"
#include "shooting/ShotHelpers.h"
#include "shooting/WeaponHolder.h"

#include <ls/Animator.h>
#include <ls/Engine.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<GunController> kEmptyStateAnimation{"EmptyStateAnimation"};
const OpName<GunController> kEmptyAnim{"EmptyAnim"};
const OpName<GunController> kOnScoped{"OnScoped"};
const OpName<GunController> kOnUnScope{"OnUnScope"};
const OpName<GunController> kIdleAnim{"IdleAnim"};

namespace {
constexpr float kRiseTime = 0.4f;
constexpr float kFallTime = 0.3f;
} // namespace

void GunController::awake() { _instance = this; }

void GunController::start() {
    engine().time().setTimeScale(1);
    if (SceneObject* holder = gunAnimator.get()) {
        // The rest pose has to be read before IdleAnim below sets the holder moving, or a lowered
        // gun would return to some point in the middle of the bob.
        initIdlePos = holder->localPosition();
        initIdleRot = holder->localEulerAngles();
    }
    if (WeaponHolder* wh = WeaponHolder::instance.get())
        if (SceneObject* w = wh->currentWeapon()) gunAnim = w->getComponentInChildren<Animator>(true);
    isShoot = false;
    IdleAnim();
    ReloadAnimation();
    shot::setShown(lensCamObj, false);
}

void GunController::IdleAnim() {
    SceneObject* holder = gunAnimator.get();
    if (!holder) return;
    // Earlier tweens on the holder end first, so a repeated call does not leave two of them
    // driving its y.
    tween::stop(holder);
    tween::moveAxis(holder, AxisY, -0.032f, 2).local().loop(LoopType::PingPong);
}

void GunController::ReloadAnimation() {
    if (Animator* a = gunAnim.get()) {
        a->ResetToDefault();
        a->SetTrigger("GunReady");
    }
}

void GunController::EmptyStateAnimation() {
    if (Animator* a = gunAnim.get()) {
        a->ResetToDefault();
        a->SetTrigger("Empty");
    }
}

void GunController::EmptyAnim() {
    if (Animator* a = gunAnim.get()) a->ResetToDefault();
}

void GunController::ScopeAnim() {
    checkScopeAnim = true;
    const GameManager* gm = GameManager::instance.get();
    Vibration::Vibrate(gm ? gm->vibrateValue : 20);
    if (HelpController::helpIndex == 0)
        if (HelpController* help = HelpController::instance.get()) help->NextHelp();
}

void GunController::update() {
    // The raise is handled ahead of the release, so a press and release seen in the same frame
    // start the raise and then the lowering. A raise that has not finished has not set
    // isReadyToShoot, so such a tap does not fire.
    if (checkScopeAnim) {
        scopeRise();
        checkScopeAnim = false;
    }
    if (engine().input().pointerUp()) {
        scopeFall();
        if (isReadyToShoot) fire();
    }
}

void GunController::fixedUpdate() {
    if (!isZoom) return;
    Camera* cam = mainCamera.get();
    if (!cam) return;
    // The zoom runs at 50 degrees per second, so going from 60 to 40 takes 0.4 s. The check below
    // stops it at cameraFOV when a step goes past.
    cam->fieldOfView -= 50.0f * engine().time().fixedDeltaTime;
    if (cam->fieldOfView <= cameraFOV) cam->fieldOfView = cameraFOV;
}

bool GunController::gunHasLens() const {
    const Gun* gun = Gun::_instance.get();
    return gun && gun->isLens;
}

void GunController::scopeRise() {
    Gun* gun = Gun::_instance.get();
    if (gun) gun->EnableArrow();
    invoke(kEmptyStateAnimation, 0.4);
    SceneObject* holder = gunAnimator.get();
    if (holder) tween::stop(holder);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound(2);
    if (!holder) return;
    const Vec3 pos = gun ? gun->scopePosition : initIdlePos;
    const Vec3 rot = gun ? gun->scopeRotation : initIdleRot;
    tween::move(holder, pos, kRiseTime).local();
    tween::rotate(holder, rot, kRiseTime).local().onComplete(this, kOnScoped);
}

void GunController::showLensView(bool on) {
    shot::setShown(lensCamObj, on);
    if (WeaponHolder* wh = WeaponHolder::instance.get())
        if (SceneObject* w = wh->currentWeapon()) w->setActive(!on);
}

void GunController::OnScoped() {
    isZoom = true;
    isReadyToShoot = true;
    invoke(kEmptyAnim, 0.65);
    if (gunHasLens()) {
        showLensView(true);
    } else if (GameManager* gm = GameManager::instance.get()) {
        // The lens view draws its own reticle; a second mark over it would hide the target.
        shot::setShown(gm->crossHair, true);
    }
}

void GunController::scopeFall() {
    SceneObject* holder = gunAnimator.get();
    if (!holder) return;
    tween::move(holder, initIdlePos, kFallTime).local().onComplete(this, kOnUnScope);
    tween::rotate(holder, initIdleRot, kFallTime).local().onComplete(this, kIdleAnim);
}

void GunController::OnUnScope() {
    if (Gun* gun = Gun::_instance.get()) gun->DisableArrow();
    isReadyToShoot = false;
    scopeFall();
    isZoom = false;
    if (Camera* cam = mainCamera.get()) cam->fieldOfView = normalFOV;
    if (gunHasLens()) {
        showLensView(false);
        if (GameManager* gm = GameManager::instance.get()) shot::setShown(gm->crossHair, false);
    }
}

void GunController::fire() {
    OnUnScope();
    checkScopeAnim = false;
    isShoot = true;
    if (GameManager* gm = GameManager::instance.get()) shot::setShown(gm->helpObj, false);
    // A shot fired before the hint's second step completes the hint, so that the entrance cannot
    // bring the panel back afterwards.
    if (HelpController::helpIndex == 0)
        if (HelpController* help = HelpController::instance.get()) help->Help();
}

void GunController::reset() {
    scopeFall();
    if (isReadyToShoot) {
        OnUnScope();
        checkScopeAnim = false;
        isShoot = false;
    }
}

} // namespace ls
