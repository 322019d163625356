#include "targets/MoveParallel.h"

#include <ls/Tween.h>

namespace ls {

void MoveParallel::onEnable() {
    if (axis == moveAxis::Z) return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SceneObject* b = buttons[i].get();
        if (!b) continue;
        tween::moveAxis(b, tweenAxis(axis), moveTo, time)
            .local()
            .delay((delay + static_cast<float>(i)) * buttonQueDelay)
            .ease(easetype)
            .loop(LoopType::PingPong);
    }
}

} // namespace ls
