#include "screens/PointsDisplay.h"

#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

void PointsDisplay::onEnable() {
    if (SceneObject* t = text.get()) {
        tween::moveAxis(t, AxisY, 600, 0.2f).from().local().realTime().ease(EaseType::linear);
    }
    if (SceneObject* b = box.get()) tween::scale(b, Vec3(0), 0.1f).from().realTime().ease(EaseType::linear);
    if (SceneObject* t = text.get())
        tween::scale(t, Vec3(10, 10, t->localScale().z), 0.2f).from().axes(AxisX | AxisY).realTime().ease(EaseType::linear);
}

} // namespace ls
