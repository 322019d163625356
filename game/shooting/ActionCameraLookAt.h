#pragma once
// The follow camera of the shot replay: after every frame it looks at its target and glides
// towards it. The projectile gives it the target; the action camera takes it away again.
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;

class ActionCameraLookAt : public Component {
public:
    static inline Ref<ActionCameraLookAt> instance;

    Ref<SceneObject> target;            // none: the component does nothing
    bool sendTargetToCamLookat = false; // set by each new projectile

    void awake() override;
    void lateUpdate() override;
};

} // namespace ls
