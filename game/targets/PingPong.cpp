#include "targets/PingPong.h"

#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

void PingPong::start() { pulse(EaseType::linear, false); }

void PingPong::pulse(EaseType ease, bool realTime) {
    tween::scale(&object(), {x, y, 0}, time).axes(AxisX | AxisY).delay(startAfter).ease(ease).loop(LoopType::PingPong).realTime(realTime);
}

} // namespace ls
