#include "targets/RandomFall.h"

#include <ls/Tween.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<RandomFall> kTweenBack{"TweenBack"};
const OpName<RandomFall> kTweenNormal{"TweenNormal"};

void RandomFall::start() { invoke(kTweenBack, 1); }

void RandomFall::turn(float to, float time, EaseType ease, bool realTime) {
    SceneObject* p = myParent.get();
    // Without a pivot, or on Z, no tween starts, yet the two steps go on scheduling each other.
    if (!p || axis == moveAxis::Z) return;
    tween::rotateAxis(p, tweenAxis(axis), to, time).ease(ease).realTime(realTime);
}

void RandomFall::TweenBack() {
    turn(static_cast<float>(angle), tweenTime, easetype_Back, true);
    invoke(kTweenNormal, fallTime * 2);
}

void RandomFall::TweenNormal() {
    turn(0, tweenTime * 2, easetype_Front, false);
    invoke(kTweenBack, fallTime);
}

} // namespace ls
