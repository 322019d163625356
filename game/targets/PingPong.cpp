#include "targets/PingPong.h"

#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

void PingPong::start() {
    tween::scale(&object(), {x, y, 0}, time)
        .axes(AxisX | AxisY)
        .delay(startAfter)
        .ease(EaseType::linear)
        .loop(LoopType::PingPong);
}

} // namespace ls
