#pragma once
// A crack mark: removes itself the controller's arrowDisableDelay seconds after it is shown.
#include <ls/Component.h>

namespace ls {

class CrackObj : public Component {
public:
    void onEnable() override;
};

} // namespace ls
