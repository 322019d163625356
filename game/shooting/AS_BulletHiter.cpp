#include "shooting/AS_BulletHiter.h"

#include "play/GameManager.h"
#include "play/HitReport.h"
#include "play/LevelDetails.h"
#include "play/LevelsHandler.h"
#include "play/SoundManager.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "shooting/Gun.h"
#include "shooting/ShotHelpers.h"
#include "targets/Drone.h"

#include <ls/Engine.h>
#include <ls/Physics.h>
#include <ls/SceneObject.h>

namespace ls {

void AS_BulletHiter::awake() {
    _instance = this;
    if (!RootObject) {
        SceneObject* root = &object();
        while (root->parent()) root = root->parent();
        RootObject = root;
    }
    myParent = object().parent();
}

void AS_BulletHiter::start() {
    breakableChildren.clear();
    breakableChildrenRgb.clear();
    if (SceneObject* pieces = breakPieceParent.get())
        for (SceneObject* ch : pieces->children()) {
            breakableChildren.push_back(ch);
            // A piece without a body leaves a null here, which keeps the two lists in step by
            // index; AddForceToBrokenPiece skips it.
            breakableChildrenRgb.push_back(ch->getComponent<RigidBody>());
        }
    // Kinds without a case, such as target, keep the points already set, and so does every kind
    // when there is no LevelsHandler.
    if (const LevelsHandler* lh = LevelsHandler::instance.get()) {
        switch (breakbleObj) {
        case breakableObjEnum::watermelon: point = lh->waterMelonPoints; break;
        case breakableObjEnum::bottle: point = lh->bottlePoints; break;
        case breakableObjEnum::apple: point = lh->applePoints; break;
        case breakableObjEnum::balloon: point = lh->balloonPoints; break;
        case breakableObjEnum::plate: point = lh->platePoints; break;
        case breakableObjEnum::pot: point = lh->potPoints; break;
        default: break;
        }
    }
}

int AS_BulletHiter::hitSoundOf(breakableObjEnum kind) {
    switch (kind) {
    case breakableObjEnum::watermelon:
    case breakableObjEnum::apple: return 5;
    case breakableObjEnum::bottle:
    case breakableObjEnum::plate: return 3;
    case breakableObjEnum::balloon: return 4;
    case breakableObjEnum::target:
    case breakableObjEnum::targetBreakable:
    case breakableObjEnum::pot: return 0;
    case breakableObjEnum::none: break;
    }
    return -1;
}

void AS_BulletHiter::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
    GameManager* gm = GameManager::instance.get();
    // No new aim while the replay has the screen; the hand-back shows the touch pad again. A hit
    // that is not filmed (a miss on the backstop) leaves it to the player.
    const AS_ActionCamera* cam = AS_ActionCamera::instance.get();
    if (gm && cam && cam->cameraTemp) shot::setShown(gm->touchPad, false);

    if (gm) {
        HitReport report;
        report.point = point;
        report.hitter = &object();
        report.breakPieceParent = breakPieceParent;
        report.balloon = breakbleObj == breakableObjEnum::balloon;
        report.kind = std::string(EnumNames<breakableObjEnum>::names()[static_cast<size_t>(breakbleObj)]);
        report.earlierHits = static_cast<int>(bullet.totalHitPoints.size());
        report.bullet = &bullet;
        report.bulletHitter = bullet.bulletHit;
        Ref<AS_BulletHiter> self = this;
        report.pushPieces = [self] {
            if (AS_BulletHiter* h = self.get()) h->AddForceToBrokenPiece();
        };
        gm->OnHitComplet(report);
    }

    if (point == 0 || !breakPieceParent) {
        if (!bullet.object().isDestroyed()) engine().destroy(&bullet.object());
        // An arrow stays in a target only when an arrow struck it; a gun's bullet leaves its mark
        // (the projectile's hit effect) instead.
        const Gun* gun = Gun::_instance.get();
        if (breakbleObj == breakableObjEnum::target && gm && (!gun || gun->arrow))
            if (SceneObject* arrow = gm->arrowSpawn.get()) shot::copyOf(engine(), *arrow, hit.point, Quat(1, 0, 0, 0), &object());
    }

    if (const LevelDetails* level = LevelDetails::instance.get(); level && point != 0)
        if (SceneObject* droneObj = level->drone.get())
            if (Drone* drone = droneObj->getComponent<Drone>()) drone->MovePos();

    if (const int sound = hitSoundOf(breakbleObj); sound >= 0)
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound(sound);
}

void AS_BulletHiter::AddForceToBrokenPiece() {
    // A balloon's pieces get no push. For other kinds each call adds an impulse of 0.5 along z, so
    // repeated calls build up speed.
    if (breakbleObj != breakableObjEnum::balloon)
        for (const Ref<RigidBody>& rb : breakableChildrenRgb)
            if (RigidBody* b = rb.get()) b->addForce(Vec3(0, 0, 0.5f), PhysicsWorld::ForceMode::Impulse);
    // Hides the parent recorded in awake, even if this object has been moved to another one since.
    if (breakbleObj == breakableObjEnum::targetBreakable) shot::setShown(myParent, false);
}

void AS_BulletHiter::DisableBreakPieceParent() { shot::setShown(breakPieceParent, false); }

} // namespace ls
