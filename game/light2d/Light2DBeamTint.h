#pragma once
// For the 2D light's demo scene: the object (its mesh, a child's mesh or its polygon fill)
// takes litColor while a light's beam is on it and its own colour back when the beam leaves.
#include <ls/Component.h>
#include <ls/Math.h>

#include <cstdint>

namespace ls {

class Light2DBeamTint : public Component {
public:
    Color litColor{1, 0.85f, 0.2f, 1};

    void onEnable() override;
    void onDisable() override;

private:
    uint64_t enterHandler_ = 0, exitHandler_ = 0;
    Color ownColor_;
    int lights_ = 0; // emitters whose beam is on the object
};

} // namespace ls
