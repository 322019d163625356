#pragma once
// A staggered pop-in for screens: buttons grow from nothing, moveBtns slide up from below.
// Disabling puts every button back to unit scale.
#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/Ref.h>
#include <ls/SceneObject.h>

#include <vector>

namespace ls {

class ScaleMe : public Component {
public:
    std::vector<Ref<SceneObject>> buttons;
    std::vector<Ref<SceneObject>> moveBtns;
    float time = 0.5f;
    float delay = 1;
    float buttonQueDelay = 0.2f; // object i starts after (delay + i) × buttonQueDelay
    EaseType easetype = EaseType::easeOutBack;

    void onEnable() override;
    void onDisable() override;
};

} // namespace ls
