#pragma once
// An overlay panel of the ad mediator while its own component is not in the game yet: its
// buttons close it. Closing can mark a preference key 1 (the privacy notice's "firstTime").
// The house-ad, menu-ad, exit-page, prompt and gift components replace it on their panels.
#include <ls/Component.h>

#include <string>

namespace ls {

class AdPanel : public Component {
public:
    std::string setOnClose; // a preference key set to 1 when the panel closes; empty for none

    void Close();
};

} // namespace ls
