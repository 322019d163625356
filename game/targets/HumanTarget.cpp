#include "targets/HumanTarget.h"

#include <ls/Tween.h>

namespace ls {

void HumanTarget::TweenBack() {
    if (SceneObject* p = myParent.get()) tween::rotateAxis(p, AxisX, -90, tweenTime).realTime().ease(easetype_Back);
    invoke("TweenNormal", 0.5);
}

void HumanTarget::TweenNormal() {
    if (SceneObject* p = myParent.get()) tween::rotateAxis(p, AxisX, 0, tweenTime * 8).ease(easetype_Front);
}

} // namespace ls
