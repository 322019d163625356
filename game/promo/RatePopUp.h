#pragma once
// The rate prompt: stars to tap, then either a button to the store page (four stars or more)
// or one to carry on.
#include "promo/PromptPanel.h"

#include <vector>

namespace ls {

class RatePopUp : public PromptPanel {
public:
    Ref<Text> rateDescription;
    std::vector<Ref<SceneObject>> stars; // the lit star images, first star first
    Ref<SceneObject> tapToContinueBtn;   // shown for a low rating
    Ref<SceneObject> rateBtn;            // shown for a high rating

    // `_index` from 1 (first star) to the number of stars.
    void StarClicked(int _index);
    // The game's store page through the mediator, which records the rating; then RateClose.
    void RateYes();
    // Closes with the closing tween; the prompt may come again at a later rate level.
    void RateClose();

protected:
    void firstOpening() override;
    void opened() override;
};

} // namespace ls
