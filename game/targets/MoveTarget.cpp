#include "targets/MoveTarget.h"

#include <ls/Tween.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<MoveTarget> kMoveToInitPos{"MoveToInitPos"};
const OpName<MoveTarget> kMoveToFinalPos{"MoveToFinalPos"};
const OpName<MoveTarget> kMoveToLastPos{"MoveToLastPos"};
const OpName<MoveTarget> kJumpToInitPos{"JumpToInitPos"};

void MoveTarget::start() {
    if (!target) target = &object();
    MoveToInitPos();
}

void MoveTarget::leg(float to, float time, float delay, const OpNameBase& next) {
    SceneObject* t = target.get();
    if (!t) return;
    tween::moveAxis(t, tweenAxis(axis), to, time).local().ease(easeEffect).delay(delay).onComplete(this, next);
}

void MoveTarget::MoveToInitPos() {
    if (!object().activeInHierarchy()) return;
    // A back-and-forth target that already stands at its start skips the empty leg, so a
    // default target reaches the far end after one leg (6 at 5 s, back at 0 at 10 s).
    if (SceneObject* t = target.get(); t && !passMode() && t->localPosition()[axisIndex(axis)] == inititialPos) {
        MoveToFinalPos();
        return;
    }
    if (axis == moveAxis::Z) leg(inititialPos, timeToMove, 0, kMoveToFinalPos);
    else leg(inititialPos, passMode() ? 0.0f : timeToMove, startDelay, kMoveToFinalPos);
}

void MoveTarget::MoveToFinalPos() {
    if (passMode()) leg(middlePos, timeToMove, startDelay, kMoveToLastPos);
    else leg(finalPos, timeToMove, startDelay, kMoveToInitPos);
}

void MoveTarget::MoveToLastPos() {
    if (!passMode()) return;
    leg(finalPos, timeToMove * 0.5f, middleWaitDelay, kJumpToInitPos);
}

void MoveTarget::JumpToInitPos() {
    if (SceneObject* t = target.get(); t && axis != moveAxis::Z) {
        Vec3 p = t->localPosition();
        p[axisIndex(axis)] = inititialPos;
        t->setLocalPosition(p);
    }
    invoke(kMoveToInitPos, 2);
}

} // namespace ls
