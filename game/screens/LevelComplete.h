#pragma once
// The level complete page: books the outcome when it opens (coins, the unlocked level, the
// completion count), pops the stars in, plays the fanfare, and leads to the menu, the shop or
// the same level again; offers 100 coins for a rewarded video.
#include "play/SceneFlags.h"

#include <ls/Component.h>
#include <ls/Ease.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;
class Text;

class LevelComplete : public Component, public LevelCompleteFlags {
public:
    static inline Ref<LevelComplete> instance;
    static inline int nextIndex = 0; // menu-bound next presses of this process

    std::vector<Ref<SceneObject>> stars;
    float time = 0.5f;
    float delay = 0.5f;
    float buttonQueDelay = 0.4f;
    Ref<Text> levelScore, levelCoinsText, totalCoinsText;
    EaseType easetype = EaseType::easeOutBack;
    bool freeGunPopup = false;

    void awake() override;
    // The page opens.
    void onEnable() override;

    void NextButtonClicked();
    void RetryButtonClicked();
    void GoToUpgrade();
    void FreeCoins();
    void VideoSuccessEvent();
    void UpdateCoinsText();
    void EnableFreeGunPopup();
    void IsFreeCoins();
    void MemoryAllocate();
};

} // namespace ls
