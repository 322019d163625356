/*
 * The switch and slider handlers change a stored value and then call refresh, which redraws the
 * marks and the percent text from what is stored, not from the widgets. The handlers therefore
 * keep no state of their own between calls. awake gives the slider its range and stored value
 * before the first refresh. Unset buttons, slider, background sound or screen manager are skipped.
 */
#include "game/shell/SettingsScreen.h"

#include "game/screens/Pause.h"
#include "game/screens/ScreenHelpers.h"
#include "game/shell/BGSound.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/SoundManager.h"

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
    setMark(musicBtn, Pause::isMusic == 1);
    setMark(soundBtn, Pause::isSound == 1);
    setMark(invertBtn, engine().prefs().getInt("invertLook", 0) == 1);
    screens::setText(sensitivityText.get(), std::to_string(storedSensitivity(engine().prefs())) + "%");
}

void SettingsScreen::CheckMusic() {
    const int v = Pause::isMusic;
    if (v == 0 || v == 1) Pause::isMusic = 1 - v;
    if (BGSound* bg = BGSound::instance.get()) bg->CheckBGSound();
    screens::playEffect(7);
    refresh();
}

void SettingsScreen::CheckSound() {
    // The old value is captured first because it feeds both switches: with v = 0, isSound becomes
    // 1 and SetSound becomes 0, and both then mean off. Any value other than 0 or 1 leaves both
    // alone.
    const int v = Pause::isSound;
    if (v == 0 || v == 1) {
        Pause::isSound = 1 - v;
        SoundManager::SetSound = v;  // isSound 1 means off, "sound" 1 means on
    }
    screens::playEffect(7);
    refresh();
}

void SettingsScreen::CheckInvertLook() {
    PreferenceStore& p = engine().prefs();
    p.setInt("invertLook", p.getInt("invertLook", 0) == 1 ? 0 : 1);
    screens::playEffect(7);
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
    screens::playEffect(7);
}

} // namespace ls
