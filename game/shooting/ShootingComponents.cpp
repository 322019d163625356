#include "shooting/ShootingComponents.h"

#include "shooting/AP_BulletFollowPreset.h"
#include "shooting/AP_FastHit.h"
#include "shooting/AP_HitSlowPreset.h"
#include "shooting/AP_SlowHitPreset.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_ActionPreset.h"
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/AS_SoundOnHit.h"
#include "shooting/ActionCameraLookAt.h"
#include "shooting/Arrow.h"
#include "shooting/CamRotateNew.h"
#include "shooting/CamTarget.h"
#include "shooting/CrackObj.h"
#include "shooting/DestroyMe.h"
#include "shooting/Gun.h"
#include "shooting/GunAnimation.h"
#include "shooting/GunController.h"
#include "shooting/ParticlePool.h"
#include "shooting/ShotEffects.h"
#include "shooting/ShotTrail.h"
#include "shooting/WeaponHolder.h"

#include <ls/Animator.h>
#include <ls/Audio.h>
#include <ls/Physics.h>
#include <ls/Render.h>
#include <ls/TypeRegistry.h>

namespace ls {

namespace {

// Registers a preset that has no fields of its own. The result is void, so nothing can be chained
// after the call; a preset that gains a field needs a full r.add chain instead, as
// AP_BulletFollowPreset has.
template <class T>
void addPreset(TypeRegistry& r, const char* name) {
    // The template keyword is required because the type returned by add<T> depends on T; without
    // it the compiler would read the < after inherits as a less-than sign.
    r.add<T>(name).template inherits<AS_ActionPreset>();
}

} // namespace

void registerShootingComponents() {
    auto& r = registry();
    r.add<CamRotateNew>("CamRotateNew")
        .field("xAngle", &CamRotateNew::xAngle)
        .field("yAngle", &CamRotateNew::yAngle)
        .field("rotationSpeed", &CamRotateNew::rotationSpeed)
        .field("pressed", &CamRotateNew::pressed)
        .field("initX", &CamRotateNew::initX)
        .field("initY", &CamRotateNew::initY)
        .field("xdiff", &CamRotateNew::xdiff)
        .field("ydiff", &CamRotateNew::ydiff)
        .field("offsetX", &CamRotateNew::offsetX)
        .field("offsetY", &CamRotateNew::offsetY)
        .field("smoothFactor", &CamRotateNew::smoothFactor);

    r.add<ActionCameraLookAt>("ActionCameraLookAt")
        .field("target", &ActionCameraLookAt::target)
        .field("sendTargetToCamLookat", &ActionCameraLookAt::sendTargetToCamLookat);

    r.add<WeaponHolder>("WeaponHolder")
        .field("weapons", &WeaponHolder::weapons)
        .field("lensCamera", &WeaponHolder::lensCamera)
        .field("lensVariables", &WeaponHolder::lensVariables)
        .field("weaponImages", &WeaponHolder::weaponImages)
        .field("scaleValue", &WeaponHolder::scaleValue)
        .field("gunAudioSource", &WeaponHolder::gunAudioSource);

    r.add<GunAnimation>("GunAnimation")
        .field("weaponCam", &GunAnimation::weaponCam)
        .field("mainCam", &GunAnimation::mainCam)
        .field("timeT", &GunAnimation::timeT, 0, kFieldMaxSeconds)
        .field("moveFrom", &GunAnimation::moveFrom)
        .field("str", &GunAnimation::str)
        .field("posStr", &GunAnimation::posStr)
        .field("initFOV", &GunAnimation::initFOV)
        .field("easetype", &GunAnimation::easetype)
        .field("doneAnim", &GunAnimation::doneAnim)
        .op("ShowTouchPad", &GunAnimation::ShowTouchPad)
        .op("EndAnim", &GunAnimation::EndAnim);

    r.add<GunController>("GunController")
        .field("gunAnimator", &GunController::gunAnimator)
        .field("gunAnim", &GunController::gunAnim)
        .field("mainCamera", &GunController::mainCamera)
        .field("checkScopeAnim", &GunController::checkScopeAnim)
        .field("isShoot", &GunController::isShoot)
        .field("isReadyToShoot", &GunController::isReadyToShoot)
        .field("cameraFOV", &GunController::cameraFOV)
        .field("normalFOV", &GunController::normalFOV)
        .field("initIdlePos", &GunController::initIdlePos)
        .field("initIdleRot", &GunController::initIdleRot)
        .field("lensCamObj", &GunController::lensCamObj)
        .field("isZoom", &GunController::isZoom)
        .op("ScopeAnim", &GunController::ScopeAnim)
        .op("reset", &GunController::reset)
        .op("ReloadAnimation", &GunController::ReloadAnimation)
        .op("OnScoped", &GunController::OnScoped)
        .op("OnUnScope", &GunController::OnUnScope)
        .op("IdleAnim", &GunController::IdleAnim)
        .op("EmptyStateAnimation", &GunController::EmptyStateAnimation)
        .op("EmptyAnim", &GunController::EmptyAnim);

    r.add<Gun>("Gun")
        .field("mainCamera", &Gun::mainCamera)
        .field("isLens", &Gun::isLens)
        .field("scopePosition", &Gun::scopePosition)
        .field("scopeRotation", &Gun::scopeRotation)
        .field("shootClip", &Gun::shootClip)
        .field("thread", &Gun::thread)
        .field("arrow", &Gun::arrow)
        .field("muzzle", &Gun::muzzle)
        .field("muzzleFlash", &Gun::muzzleFlash)
        .op("EnableArrow", &Gun::EnableArrow)
        .op("DisableArrow", &Gun::DisableArrow);

    r.add<AS_Bullet>("AS_Bullet")
        .field("ParticleHit", &AS_Bullet::ParticleHit)
        .field("ForceShoot", &AS_Bullet::ForceShoot)
        .field("HitForce", &AS_Bullet::HitForce)
        .field("HitCountMax", &AS_Bullet::HitCountMax, 0, kFieldMaxCount)
        .field("DestroyWhenHit", &AS_Bullet::DestroyWhenHit)
        .field("FirstRaylength", &AS_Bullet::FirstRaylength)
        .field("DetectorLength", &AS_Bullet::DetectorLength)
        .field("IgnoreTag", &AS_Bullet::IgnoreTag)
        .field("hited", &AS_Bullet::hited)
        .field("firsthited", &AS_Bullet::firsthited)
        .field("destroyed", &AS_Bullet::destroyed)
        .field("actionPreset", &AS_Bullet::actionPreset)
        .field("runningLength", &AS_Bullet::runningLength)
        .field("pointShoot", &AS_Bullet::pointShoot)
        .field("initialPosition", &AS_Bullet::initialPosition)
        .field("initialVelocity", &AS_Bullet::initialVelocity)
        .field("hittedList", &AS_Bullet::hittedList)
        .field("rotate", &AS_Bullet::rotate)
        .field("runningmMagnitude", &AS_Bullet::runningmMagnitude)
        .field("bulletHit", &AS_Bullet::bulletHit)
        .field("totalHitPoints", &AS_Bullet::totalHitPoints)
        .field("latestPosition", &AS_Bullet::latestPosition);

    r.add<AS_BulletHiter>("AS_BulletHiter")
        .field("point", &AS_BulletHiter::point, 0, kFieldMaxCount)
        .field("shakeParentWhenHitted", &AS_BulletHiter::shakeParentWhenHitted)
        .field("RootObject", &AS_BulletHiter::RootObject)
        .field("breakPieceParent", &AS_BulletHiter::breakPieceParent)
        .field("breakableChildren", &AS_BulletHiter::breakableChildren)
        .field("breakableChildrenRgb", &AS_BulletHiter::breakableChildrenRgb)
        .field("breakbleObj", &AS_BulletHiter::breakbleObj)
        .field("myParent", &AS_BulletHiter::myParent)
        .op("AddForceToBrokenPiece", &AS_BulletHiter::AddForceToBrokenPiece)
        .op("DisableBreakPieceParent", &AS_BulletHiter::DisableBreakPieceParent);

    r.add<Arrow>("Arrow");
    r.add<CrackObj>("CrackObj");
    r.add<DestroyMe>("DestroyMe");
    r.add<ShotTrail>("ShotTrail")
        .field("trail", &ShotTrail::trail)
        .field("maxLength", &ShotTrail::maxLength)
        .field("width", &ShotTrail::width);
    r.add<ParticlePool>("ParticlePool").field("capacity", &ParticlePool::capacity).field("cameras", &ParticlePool::cameras);
    r.add<ShotEffects>("ShotEffects")
        .field("view", &ShotEffects::view)
        .field("weapon", &ShotEffects::weapon)
        .field("kickDegrees", &ShotEffects::kickDegrees)
        .field("recoilTime", &ShotEffects::recoilTime);

    r.add<AS_ActionCamera>("AS_ActionCamera")
        .field("ActionPresets", &AS_ActionCamera::ActionPresets)
        .field("ObjectLookAt", &AS_ActionCamera::ObjectLookAt)
        .field("ObjectFollowing", &AS_ActionCamera::ObjectFollowing)
        .field("ObjectLookAtRoot", &AS_ActionCamera::ObjectLookAtRoot)
        .field("PositionHit", &AS_ActionCamera::PositionHit)
        .field("TimeDuration", &AS_ActionCamera::TimeDuration, 0, kFieldMaxSeconds)
        .field("SlowTimeDuration", &AS_ActionCamera::SlowTimeDuration, 0, kFieldMaxSeconds)
        .field("PresetIndex", &AS_ActionCamera::PresetIndex)
        .field("InAction", &AS_ActionCamera::InAction)
        .field("Detected", &AS_ActionCamera::Detected)
        .field("HitTarget", &AS_ActionCamera::HitTarget)
        .field("TimeChangeSpeed", &AS_ActionCamera::TimeChangeSpeed)
        .field("initialFixedTimeStep", &AS_ActionCamera::initialFixedTimeStep)
        .field("timeTemp", &AS_ActionCamera::timeTemp)
        .field("slowtimeTemp", &AS_ActionCamera::slowtimeTemp)
        .field("timeScaleTarget", &AS_ActionCamera::timeScaleTarget)
        .field("cameraTemp", &AS_ActionCamera::cameraTemp)
        .field("Follow", &AS_ActionCamera::Follow)
        .field("Length", &AS_ActionCamera::Length)
        .field("LengthOffset", &AS_ActionCamera::LengthOffset)
        .field("Damping", &AS_ActionCamera::Damping)
        .field("IgnoreCameraLayer", &AS_ActionCamera::IgnoreCameraLayer)
        .field("Cam", &AS_ActionCamera::Cam)
        .field("anim", &AS_ActionCamera::anim)
        .field("camLocalPos", &AS_ActionCamera::camLocalPos)
        .field("cams", &AS_ActionCamera::cams)
        .field("CameraOffset", &AS_ActionCamera::CameraOffset)
        .field("cameraPosition", &AS_ActionCamera::cameraPosition)
        .field("LookAtOffset", &AS_ActionCamera::LookAtOffset)
        .field("lookAtPosition", &AS_ActionCamera::lookAtPosition)
        .field("myPerfectShoot", &AS_ActionCamera::myPerfectShoot)
        .field("bullet", &AS_ActionCamera::bullet)
        .op("setTarget", &AS_ActionCamera::setTarget)
        .op("CameraActive", &AS_ActionCamera::CameraActive)
        .op("StopAnim", &AS_ActionCamera::StopAnim)
        .op("ClearTarget", &AS_ActionCamera::ClearTarget);

    r.add<AS_ActionPreset>("AS_ActionPreset")
        .field("ActionCam", &AS_ActionPreset::ActionCam)
        .field("flightSeconds", &AS_ActionPreset::flightSeconds)
        .field("flightDistance", &AS_ActionPreset::flightDistance);
    r.add<AP_BulletFollowPreset>("AP_BulletFollowPreset")
        .inherits<AS_ActionPreset>()
        .field("bulletAxis", &AP_BulletFollowPreset::bulletAxis);
    addPreset<AP_FastHit>(r, "AP_FastHit");
    addPreset<AP_HitSlowPreset>(r, "AP_HitSlowPreset");
    addPreset<AP_SlowHitPreset>(r, "AP_SlowHitPreset");

    r.add<AS_SoundOnHit>("AS_SoundOnHit").field("audiosource", &AS_SoundOnHit::audiosource).field("Sounds", &AS_SoundOnHit::Sounds);

    r.add<CamTarget>("CamTarget")
        .field("target", &CamTarget::target)
        .field("camSpeed", &CamTarget::camSpeed)
        .field("lerpPos", &CamTarget::lerpPos);
}

} // namespace ls
