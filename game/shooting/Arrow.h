#pragma once
// An arrow stuck in a target: removes itself the controller's arrowDisableDelay seconds after it
// is shown.
#include <ls/Component.h>

namespace ls {

class Arrow : public Component {
public:
    void onEnable() override;
};

} // namespace ls
