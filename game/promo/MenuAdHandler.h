#pragma once
// The menu ad: the downloaded menu-ad picture (or the mediator's dummy) shown once over the
// menu after start-up. A tap on the picture opens the configured address.
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class MenuAdHandler : public Component {
public:
    static inline Ref<MenuAdHandler> instance;

    void awake() override;
    // Opens the configuration's MenuAdImageLink, then closes the menu ad.
    void MenuAdImageClick();
    void CloseMenuAd();
};

} // namespace ls
