#pragma once
// The main menu screen: reports the menu page and opens the level selection from play.
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class MainMenu : public Component {
public:
    static inline Ref<MainMenu> instance;

    void awake() override;
    void start() override;

    void PlayButtonClicked();
};

} // namespace ls
