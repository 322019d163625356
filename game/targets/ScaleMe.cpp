#include "targets/ScaleMe.h"

#include <ls/Tween.h>

namespace ls {

void ScaleMe::onEnable() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (SceneObject* b = buttons[i].get())
            tween::scale(b, Vec3(0), time)
                .from()
                .axes(AxisX | AxisY)
                .delay((delay + static_cast<float>(i)) * buttonQueDelay)
                .ease(easetype);
    for (size_t i = 0; i < moveBtns.size(); ++i)
        if (SceneObject* b = moveBtns[i].get())
            tween::moveAxis(b, AxisY, -1000, time).from().delay((delay + static_cast<float>(i)) * buttonQueDelay).ease(easetype);
}

void ScaleMe::onDisable() {
    // A button caught in the middle of its pop-in could otherwise be left at a partial scale.
    for (const Ref<SceneObject>& b : buttons)
        if (b) b->setLocalScale(Vec3(1));
}

} // namespace ls
