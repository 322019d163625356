#pragma once
// Fades its object's text (or, without one, its image) in a while after the object appears,
// and with `loop` keeps fading it out and in. The fades run on real time, the waits between
// them on game time.
#include <ls/Component.h>
#include <ls/Ref.h>
#include <ls/Tween.h>

namespace ls {

class Image;
class Text;

class CrossFade : public Component {
public:
    float duration = 0.5f;  // seconds of each fade
    float delayTime = 0.5f; // seconds before the first fade-in
    float waitTime = 1;     // seconds between a fade-in and the next fade-out when looping
    bool loop = false;
    Ref<Image> thisImg; // looked up on the object when it is created
    Ref<Text> thisText;

    void awake() override;
    // Transparent at once, the fade-in after delayTime.
    void onEnable() override;
    // Back to opaque over `duration`; the waits of this showing lapse.
    void onDisable() override;

    void FadeIn();
    void FadeOut();

private:
    void fadeTo(float alpha);
    // Runs fn after `seconds` of game time unless the object was hidden since.
    void later(float seconds, void (CrossFade::*fn)());
    float opacity() const;
    void setOpacityNow(float alpha);

    int showing_ = 0; // counts the showings; a wait of an earlier one does nothing
    TweenId fade_ = 0;
};

} // namespace ls
