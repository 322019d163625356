#pragma once
// A rate button that hides itself once the player has rated the game.
#include <ls/Component.h>

namespace ls {

class CheckRateButton : public Component {
public:
    // Deactivates the button's object when "ratedone" is 1.
    void onEnable() override;
    // The tap: the game's store page through the mediator, which records the rating.
    void RateApp();
};

} // namespace ls
