#include "screens/LevelFail.h"

#include "play/GameManager.h"
#include "play/PageHelpers.h"
#include "play/StaticVariables.h"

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
    pages::setText(levelScore.get(), std::to_string(points));
    pages::setText(levelCoinsText.get(), std::to_string(points));
    StaticVariables::totalCoins.add(points);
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
    pages::askRewardedVideo(*this, isSkipLevel, kSkipLevelFalse);
}

void LevelFail::SkipLevelFalse() { isSkipLevel = false; }

void LevelFail::SkipLevelSuccess() {
    pages::levelSkipped();
    StaticVariables::loadScene = "Menu";
    engine().loadScene("LoadingScene");
}

void LevelFail::MenuButtonClicked() {
    pages::playEffect(7);
    pages::collectMemory();
    engine().loadScene("Menu");
}

} // namespace ls
