#pragma once
// Press feedback of a button: it shrinks to 0.9 while held and snaps back when released, on
// real time so it also works while the game clock is stopped.
#include <ls/Component.h>
#include <ls/Ease.h>

namespace ls {

class ButtonAnimation : public Component {
public:
    EaseType effectType = EaseType::linear;
    bool _pressed = false;
    bool mb_btnDown = false;

    void update() override;
};

} // namespace ls
