#include "screens/Pause.h"

#include "play/StaticVariables.h"
#include "play/Vibration.h"
#include "play/AdMediator.h"
#include "play/PageHelpers.h"
#include "play/BGSound.h"
#include "play/SoundManager.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>

namespace ls {

namespace {

void setMark(const Ref<SceneObject>& button, bool off) {
    if (SceneObject* b = button.get())
        if (SceneObject* mark = b->child(0)) mark->setActive(off);
}

// Flips a 0/1 switch and its off mark; any other stored value stays as it is.
void flip(const PrefInt& key, const Ref<SceneObject>& button) {
    const int v = key;
    if (v == 1) {
        key = 0;
        setMark(button, false);
    } else if (v == 0) {
        key = 1;
        setMark(button, true);
    }
}

} // namespace

void Pause::awake() {
    instance = this;
    setMark(vibrateBtn, isVibration == 1);
    setMark(soundBtn, isSound == 1);
    setMark(musicBtn, isMusic == 1);
}

void Pause::CheckVibrate() { flip(isVibration, vibrateBtn); }

void Pause::CheckSound() {
    const int before = isSound;
    flip(isSound, soundBtn);
    if (before == 1) SoundManager::SetSound = 1;
    else if (before == 0) SoundManager::SetSound = 0;
}

void Pause::CheckMusic() {
    flip(isMusic, musicBtn);
    if (BGSound* bg = BGSound::instance.get()) bg->CheckBGSound();
}

void Pause::SkipLevel() {
    pages::playEffect(7);
    isSkipLevel = true;
    invoke("SkipLevelFalse", 1);
    ads::ShowRewardedVideo();
}

void Pause::SkipLevelFalse() { isSkipLevel = false; }

void Pause::SkipLevelSuccess() {
    Vibration::Vibrate(20);
    StaticVariables::currentLevel = StaticVariables::currentLevel + 1;
    engine().loadScene("InGame");
    ads::ShowToast("Level Skipped Successfully.");
    pages::collectMemory();
}

void Pause::MenuButtonClicked() {
    pages::playEffect(7);
    pages::collectMemory();
    engine().loadScene("Menu");
}

} // namespace ls
