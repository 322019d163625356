#pragma once
// A person-shaped target: tips over backwards when hit, then stands up again slowly.
#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>

namespace ls {

class HumanTarget : public Component {
public:
    Ref<SceneObject> myParent; // the part that tips
    float tweenTime = 0.5f;
    EaseType easetype_Back = EaseType::easeInQuad;
    EaseType easetype_Front = EaseType::easeInQuad;

    // Tips back on real time (slow motion does not slow it), stands up 0.5 s of game time later.
    void TweenBack();
    void TweenNormal();
};

} // namespace ls
