#pragma once
// Hides its object's mesh at start; the collider stays and still takes hits.
#include <ls/Component.h>

namespace ls {

class DisableMesh : public Component {
public:
    void start() override;
};

} // namespace ls
