#pragma once
// The share prompt: share the game (through the mediator) or close.
#include "promo/PromptPanel.h"

namespace ls {

class SharePopUp : public PromptPanel {
public:
    Ref<Text> shareDescription;

    // Shares through the mediator and closes at once, without the closing tween.
    void ShareYes();
    // Closes with the closing tween; the prompt may come again at a later share level.
    void ShareClose();

protected:
    void firstOpening() override;
};

} // namespace ls
