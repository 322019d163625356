#pragma once
// Entrance animation of a small points panel, every time the panel is shown (real time).
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;

class PointsDisplay : public Component {
public:
    Ref<SceneObject> box, text;

    void onEnable() override;
};

} // namespace ls
