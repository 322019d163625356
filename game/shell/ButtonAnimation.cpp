#include "shell/ButtonAnimation.h"

#include <ls/SceneObject.h>
#include <ls/Tween.h>
#include <ls/UI.h>

namespace ls {

void ButtonAnimation::update() {
    // The button's press state follows the pointer going down and up on it.
    if (const Button* b = getComponent<Button>()) _pressed = b->pressed;
    if (_pressed && !mb_btnDown) {
        mb_btnDown = true;
        tween::scale(&object(), Vec3(0.9f, 0.9f, 1), 0.1f).axes(AxisX | AxisY).ease(effectType).realTime();
    } else if (!_pressed && mb_btnDown) {
        mb_btnDown = false;
        tween::scale(&object(), Vec3(1, 1, 1), 0).axes(AxisX | AxisY).ease(effectType).realTime();
    }
}

} // namespace ls
