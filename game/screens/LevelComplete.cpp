#include "screens/LevelComplete.h"

#include "play/AdMediator.h"
#include "play/GameManager.h"
#include "play/LevelsHandler.h"
#include "play/PageHelpers.h"
#include "play/StaticVariables.h"

#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/Routine.h>
#include <ls/SceneObject.h>
#include <ls/Tween.h>
#include <ls/UI.h>

#include <string>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<LevelComplete> kEnableFreeGunPopup{"EnableFreeGunPopup"};
const OpName<LevelComplete> kIsFreeCoins{"IsFreeCoins"};

namespace {

Routine StarSounds(LevelComplete*) {
    co_await NextFrame{};
    pages::playEffect(9);
    co_await WaitSeconds{0.4};
    pages::playEffect(10);
    co_await WaitSeconds{0.4};
    pages::playEffect(11);
}

} // namespace

void LevelComplete::awake() { instance = this; }

void LevelComplete::onEnable() {
    GameManager::isLevelComplete = true;

    for (size_t j = 0; j < stars.size(); ++j) {
        SceneObject* star = stars[j].get();
        if (!star) continue;
        star->setActive(true);
        tween::scale(star, Vec3(0, 0, star->localScale().z), time)
            .from()
            .axes(AxisX | AxisY)
            .local()
            .delay((delay + static_cast<float>(j)) * buttonQueDelay)
            .ease(easetype);
    }

    const LevelsHandler* handler = LevelsHandler::instance.get();
    const int roots = handler ? static_cast<int>(handler->levels.size()) : 0;
    if (StaticVariables::currentLevel < roots) StaticVariables::currentLevel = StaticVariables::currentLevel + 1;
    else StaticVariables::currentLevel = 229;

    startRoutine(StarSounds(this));

    GameManager* gm = GameManager::instance.get();
    const int points = gm ? gm->currentPoints : 0;
    pages::setText(levelScore.get(), std::to_string(points));
    const int coins = points * 3;
    pages::setText(levelCoinsText.get(), std::to_string(coins));
    StaticVariables::totalCoins.add(coins);
    UpdateCoinsText();

    StaticVariables::completeIndex = StaticVariables::completeIndex + 1;

    if (gm)
        if (AudioSource* bg = gm->playBg.get()) bg->stop();
    pages::playEffect(8);

    if (StaticVariables::currentLevel == 4) {
        freeGunPopup = true;
        invoke(kEnableFreeGunPopup, 1);
    }
}

void LevelComplete::NextButtonClicked() {
    MemoryAllocate();
    pages::playEffect(7);
    if (StaticVariables::completeIndex < 5 || freeGunPopup) {
        ++nextIndex;
        if (nextIndex < 5) {
            engine().loadScene("Menu");
            return;
        }
        nextIndex = 0;
        StaticVariables::loadScene = "Menu";
        engine().loadScene("LoadingScene");
        return;
    }
    StaticVariables::completeIndex = 0;
    StaticVariables::loadScene = "Upgrade";
    engine().loadScene("LoadingScene");
}

void LevelComplete::RetryButtonClicked() {
    pages::playEffect(7);
    StaticVariables::currentLevel = StaticVariables::currentLevel - 1;
    engine().loadScene("InGame");
    MemoryAllocate();
}

void LevelComplete::GoToUpgrade() { engine().loadScene("Upgrade"); }

void LevelComplete::FreeCoins() {
    pages::playEffect(7);
    pages::askRewardedVideo(*this, isFreeCoins, kIsFreeCoins);
}

void LevelComplete::VideoSuccessEvent() {
    StaticVariables::totalCoins.add(100);
    UpdateCoinsText();
    ads::ShowToast("100 Coins Added Successfully.");
}

void LevelComplete::UpdateCoinsText() { pages::setText(totalCoinsText.get(), std::to_string(StaticVariables::totalCoins.get())); }

void LevelComplete::EnableFreeGunPopup() {
    if (GameManager* gm = GameManager::instance.get()) pages::showPage(gm->freeGunpopup.get());
}

void LevelComplete::IsFreeCoins() { isFreeCoins = false; }

void LevelComplete::MemoryAllocate() { pages::collectMemory(); }

} // namespace ls
