#pragma once
// Slides a target along one local axis: back and forth between two positions, or (on X and Y)
// in a one-way pass that pauses in the middle, jumps back and starts again.
#include "targets/MoveAxis.h"

#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>

namespace ls {

class MoveTarget : public Component {
public:
    Ref<SceneObject> target; // empty: this object
    moveAxis axis = moveAxis::X;
    float inititialPos = 0;
    float finalPos = 6;
    float timeToMove = 5;
    EaseType easeEffect = EaseType::easeInQuad;
    float startDelay = 0;
    bool passOver = false;
    float middlePos = 0;
    float middleWaitDelay = 0;

    void start() override;

    void MoveToInitPos();
    void MoveToFinalPos();
    void MoveToLastPos();
    void JumpToInitPos();

private:
    bool passMode() const { return passOver && axis != moveAxis::Z; }
    void leg(float to, float time, float delay, const OpNameBase& next);
};

} // namespace ls
