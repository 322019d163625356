#pragma once
// The level fail page: pays the points as coins, offers a retry, or a skip to the next level
// for a rewarded video.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class Text;

class LevelFail : public Component, public LevelFailFlags {
public:
    static inline Ref<LevelFail> instance;

    Ref<Text> levelScore, levelCoinsText, totalCoinsText;

    void awake() override;
    // The page opens.
    void onEnable() override;

    void RetryButtonClicked();
    void SkipLevel();
    void SkipLevelFalse();
    void SkipLevelSuccess();
    // Leaves for the menu (which opens on the level selection).
    void MenuButtonClicked();
};

} // namespace ls
