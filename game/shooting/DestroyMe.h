#pragma once
// Removes its object 5 s (game time) after it is shown.
#include <ls/Component.h>

namespace ls {

class DestroyMe : public Component {
public:
    void onEnable() override;
};

} // namespace ls
