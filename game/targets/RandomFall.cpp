#include "targets/RandomFall.h"

#include <ls/Tween.h>

namespace ls {

void RandomFall::start() { invoke("TweenBack", 1); }

void RandomFall::turn(float to, float time, EaseType ease, bool realTime) {
    SceneObject* p = myParent.get();
    if (!p || axis == moveAxis::Z) return;
    tween::rotateAxis(p, tweenAxis(axis), to, time).ease(ease).realTime(realTime);
}

void RandomFall::TweenBack() {
    turn(static_cast<float>(angle), tweenTime, easetype_Back, true);
    invoke("TweenNormal", fallTime * 2);
}

void RandomFall::TweenNormal() {
    turn(0, tweenTime * 2, easetype_Front, false);
    invoke("TweenBack", fallTime);
}

} // namespace ls
