#pragma once
// The pause page: the music, sound-effect and vibration switches, and a level skip for a
// rewarded video. The level controller shows and hides the page.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;

class Pause : public Component, public PauseFlags {
public:
    static inline Ref<Pause> instance;

    // The switch buttons; the first child of each is its off mark.
    Ref<SceneObject> vibrateBtn, soundBtn, musicBtn;

    void awake() override;

    void CheckMusic();
    void CheckSound();
    void CheckVibrate();
    void SkipLevel();
    void SkipLevelFalse();
    void SkipLevelSuccess();
    // Leaves for the menu (which opens on the level selection).
    void MenuButtonClicked();
};

} // namespace ls
