#include "shell/SettingsScreen.h"

#include "play/BGSound.h"
#include "play/PageHelpers.h"
#include "play/SceneFlags.h"
#include "play/SoundManager.h"
#include "shell/ScreenManager.h"
#include "shooting/CamRotateNew.h"

#include <ls/Engine.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ls {

namespace {

void setMark(const Ref<SceneObject>& button, bool on) {
    if (SceneObject* b = button.get())
        if (SceneObject* mark = b->child(0)) mark->setActive(on);
}

// Clamping on each read keeps an out-of-range stored number away from the slider and the text: 400
// reads as 300 and 10 as 25. The stored number itself is left unchanged.
int storedSensitivity(PreferenceStore& prefs) {
    return std::clamp(prefs.getInt("lookSensitivity", SettingsScreen::kDefaultSensitivity), SettingsScreen::kMinSensitivity,
                      SettingsScreen::kMaxSensitivity);
}

} // namespace

void SettingsScreen::awake() {
    if (Slider* s = sensitivitySlider.get()) {
        s->minValue = kMinSensitivity;
        s->maxValue = kMaxSensitivity;
        s->serializedValue(static_cast<float>(storedSensitivity(engine().prefs())));
    }
    refresh();
}

void SettingsScreen::refresh() {
    setMark(musicBtn, PauseFlags::isMusic == 1);
    setMark(soundBtn, PauseFlags::isSound == 1);
    setMark(invertBtn, engine().prefs().getInt("invertLook", 0) == 1);
    setMark(aimAddsUpBtn, engine().prefs().getInt(CamRotateNew::kAimAddsUpKey, 0) == 1);
    pages::setText(sensitivityText.get(), std::to_string(storedSensitivity(engine().prefs())) + "%");
}

void SettingsScreen::CheckMusic() {
    const int v = PauseFlags::isMusic;
    if (v == 0 || v == 1) PauseFlags::isMusic = 1 - v;
    if (BGSound* bg = BGSound::instance.get()) bg->CheckBGSound();
    pages::playEffect(7);
    refresh();
}

void SettingsScreen::CheckSound() {
    const int v = PauseFlags::isSound;
    if (v == 0 || v == 1) {
        PauseFlags::isSound = 1 - v;
        SoundManager::SetSound = v; // isSound 1 means off, "sound" 1 means on
    }
    pages::playEffect(7);
    refresh();
}

namespace {
void toggle(PreferenceStore& p, const char* key) { p.setInt(key, p.getInt(key, 0) == 1 ? 0 : 1); }
} // namespace

void SettingsScreen::CheckInvertLook() {
    toggle(engine().prefs(), "invertLook");
    pages::playEffect(7);
    refresh();
}

void SettingsScreen::CheckAimAddsUp() {
    toggle(engine().prefs(), CamRotateNew::kAimAddsUpKey);
    pages::playEffect(7);
    refresh();
}

void SettingsScreen::SensitivityChanged() {
    const Slider* s = sensitivitySlider.get();
    if (!s) return;
    const int percent = std::clamp(static_cast<int>(std::lround(s->value())), kMinSensitivity, kMaxSensitivity);
    // The fallback -1 lies outside 25..300, so an absent key is written even when the slider
    // stands at 100, while an unchanged percent causes no write.
    if (engine().prefs().getInt("lookSensitivity", -1) != percent) engine().prefs().setInt("lookSensitivity", percent);
    refresh();
}

void SettingsScreen::BackClicked() {
    if (ScreenManager* sm = ScreenManager::instance.get()) sm->ChangeScreen(Screens::MENU);
    pages::playEffect(7);
}

} // namespace ls
