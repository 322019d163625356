#pragma once
// The free-gun popup after the completion that unlocks level 4: its button equips the bow.
#include <ls/Component.h>

namespace ls {

class FreeGunPopup : public Component {
public:
    void EquiptButtonClicked();
};

} // namespace ls
