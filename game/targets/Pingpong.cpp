#include "targets/Pingpong.h"

#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

void Pingpong::start() {
    tween::scale(&object(), {x, y, 0}, time)
        .axes(AxisX | AxisY)
        .delay(startAfter)
        .ease(easetype)
        .loop(LoopType::PingPong)
        .realTime();
}

} // namespace ls
