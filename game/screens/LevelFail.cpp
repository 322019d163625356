#include "game/screens/LevelFail.h"

#include "game/play/GameManager.h"
#include "game/play/StaticVariables.h"
#include "game/play/Vibration.h"
#include "game/screens/AdMediatorCalls.h"
#include "game/screens/ScreenHelpers.h"

#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/UI.h>

#include <string>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<LevelFail> kSkipLevelFalse{"SkipLevelFalse"};

void LevelFail::awake() { instance = this; }

void LevelFail::onEnable() {
    GameManager::isLevelFail = true;
    GameManager* gm = GameManager::instance.get();
    const int points = gm ? gm->currentPoints : 0;
    screens::setText(levelScore.get(), std::to_string(points));
    screens::setText(levelCoinsText.get(), std::to_string(points));
    StaticVariables::totalCoins = StaticVariables::totalCoins + points;
    screens::setText(totalCoinsText.get(), std::to_string(StaticVariables::totalCoins.get()));
    if (gm)
        if (AudioSource* bg = gm->playBg.get()) bg->stop();
    screens::playEffect(12);
    engine().time().setTimeScale(1);
}

void LevelFail::RetryButtonClicked() {
    screens::playEffect(7);
    engine().loadScene("InGame");
}

void LevelFail::SkipLevel() {
    screens::playEffect(7);
    isSkipLevel = true;
    invoke(kSkipLevelFalse, 1);
    ads::ShowRewardedVideo();
}

void LevelFail::SkipLevelFalse() { isSkipLevel = false; }

void LevelFail::SkipLevelSuccess() {
    Vibration::Vibrate(20);
    StaticVariables::currentLevel = StaticVariables::currentLevel + 1;
    StaticVariables::loadScene = "Menu";
    engine().loadScene("LoadingScene");
    ads::ShowToast("Level Skipped Successfully.");
}

void LevelFail::MenuButtonClicked() {
    screens::playEffect(7);
    screens::collectMemory();
    engine().loadScene("Menu");
}

} // namespace ls
