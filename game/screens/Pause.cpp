#include "screens/Pause.h"

#include "play/BGSound.h"
#include "play/PageHelpers.h"
#include "play/SoundManager.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<Pause> kSkipLevelFalse{"SkipLevelFalse"};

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
    // Read before flip overwrites it: a 1 here means sound was off, so SetSound becomes 1, and a 0
    // makes it 0.
    const int before = isSound;
    flip(isSound, soundBtn);
    if (before == 1) SoundManager::SetSound = 1;
    else if (before == 0) SoundManager::SetSound = 0;
}

void Pause::CheckMusic() {
    // Must come before CheckBGSound, which reads the stored switch again.
    flip(isMusic, musicBtn);
    if (BGSound* bg = BGSound::instance.get()) bg->CheckBGSound();
}

void Pause::SkipLevel() {
    pages::playEffect(7);
    pages::askRewardedVideo(*this, isSkipLevel, kSkipLevelFalse);
}

void Pause::SkipLevelFalse() { isSkipLevel = false; }

void Pause::SkipLevelSuccess() {
    pages::levelSkipped();
    engine().loadScene("InGame");
    pages::collectMemory();
}

void Pause::MenuButtonClicked() {
    pages::playEffect(7);
    pages::collectMemory();
    engine().loadScene("Menu");
}

} // namespace ls
