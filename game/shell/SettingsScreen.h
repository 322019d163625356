#pragma once
// The settings screen of the menu: music and sound switches (the same keys as the pause page),
// the look sensitivity in percent ("lookSensitivity", 25..300, 100 while absent) and the
// invert-look switch ("invertLook", 0 or 1) and, for mouse players, the switch that lets the aim
// add up across presses ("aimAddsUp", 0 or 1).
#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class SceneObject;
class Slider;
class Text;

class SettingsScreen : public Component {
public:
    static constexpr int kMinSensitivity = 25;
    static constexpr int kMaxSensitivity = 300;
    static constexpr int kDefaultSensitivity = 100;

    // Switch buttons; the first child of each is its off mark (for invertLook and aimAddsUp:
    // its on mark).
    Ref<SceneObject> musicBtn, soundBtn, invertBtn, aimAddsUpBtn;
    Ref<Slider> sensitivitySlider;
    Ref<Text> sensitivityText;

    void awake() override;

    void CheckMusic();
    void CheckSound();
    void CheckInvertLook();
    void CheckAimAddsUp();
    // The slider moved: stores its value as a whole percent.
    void SensitivityChanged();
    void BackClicked();

private:
    void refresh();
};

} // namespace ls
