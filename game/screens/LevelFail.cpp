#include "screens/LevelFail.h"

#include "play/GameManager.h"
#include "play/StaticVariables.h"
#include "play/Vibration.h"
#include "play/AdMediator.h"
#include "play/PageHelpers.h"

#include <ls/Audio.h>
#include <ls/Engine.h>
#include <ls/UI.h>

#include <string>

namespace ls {

void LevelFail::awake() { instance = this; }

void LevelFail::onEnable() {
    GameManager::isLevelFail = true;
    GameManager* gm = GameManager::instance.get();
    const int points = gm ? gm->currentPoints : 0;
    pages::setText(levelScore.get(), std::to_string(points));
    pages::setText(levelCoinsText.get(), std::to_string(points));
    StaticVariables::totalCoins = StaticVariables::totalCoins + points;
    pages::setText(totalCoinsText.get(), std::to_string(StaticVariables::totalCoins.get()));
    if (gm)
        if (AudioSource* bg = gm->playBg.get()) bg->stop();
    pages::playEffect(12);
    engine().time().setTimeScale(1);
}

void LevelFail::RetryButtonClicked() {
    pages::playEffect(7);
    engine().loadScene("InGame");
}

void LevelFail::SkipLevel() {
    pages::playEffect(7);
    isSkipLevel = true;
    invoke("SkipLevelFalse", 1);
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
    pages::playEffect(7);
    pages::collectMemory();
    engine().loadScene("Menu");
}

} // namespace ls
