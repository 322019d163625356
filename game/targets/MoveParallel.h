#pragma once
// Sets a row of objects swinging along one axis, each starting a little after the previous.
#include "targets/MoveAxis.h"

#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>

#include <vector>

namespace ls {

class MoveParallel : public Component {
public:
    moveAxis axis = moveAxis::X; // Z moves nothing
    float moveTo = 5;
    std::vector<Ref<SceneObject>> buttons;
    float time = 0.5f;
    float delay = 1;
    float buttonQueDelay = 0.2f; // object i starts after (delay + i) × buttonQueDelay
    EaseType easetype = EaseType::easeOutBack;

    void onEnable() override;
};

} // namespace ls
