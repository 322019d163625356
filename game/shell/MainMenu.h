#pragma once
// The main menu screen: reports the menu page, opens the level selection from play and the ad
// mediator's free-gift panel from the gift button.
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class MainMenu : public Component {
public:
    static inline Ref<MainMenu> instance;

    void awake() override;
    void start() override;

    void PlayButtonClicked();
    void FreeGiftButtonClicked();
};

} // namespace ls
