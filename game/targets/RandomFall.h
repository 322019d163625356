#pragma once
// A prop that falls over and stands up again on a timer, forever: down 1 s after start, up
// after lying 2 × fallTime, down again after standing fallTime.
#include "targets/MoveAxis.h"

#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>

namespace ls {

class RandomFall : public Component {
public:
    moveAxis axis = moveAxis::X; // Z turns nothing
    int angle = 90;
    Ref<SceneObject> myParent; // the pivot that falls
    float tweenTime = 0.5f;    // the fall; the rise takes twice as long
    EaseType easetype_Back = EaseType::easeInQuad;
    EaseType easetype_Front = EaseType::easeInQuad;
    float fallTime = 3;

    void start() override;
    // The fall (real time) and the rise (game time); each schedules the other.
    void TweenBack();
    void TweenNormal();

private:
    void turn(float to, float time, EaseType ease, bool realTime);
};

} // namespace ls
