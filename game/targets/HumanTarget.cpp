#include "targets/HumanTarget.h"

#include <ls/Tween.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<HumanTarget> kTweenNormal{"TweenNormal"};

void HumanTarget::TweenBack() {
    if (SceneObject* p = myParent.get()) tween::rotateAxis(p, AxisX, -90, tweenTime).realTime().ease(easetype_Back);
    invoke(kTweenNormal, 0.5);
}

void HumanTarget::TweenNormal() {
    if (SceneObject* p = myParent.get()) tween::rotateAxis(p, AxisX, 0, tweenTime * 8).ease(easetype_Front);
}

} // namespace ls
