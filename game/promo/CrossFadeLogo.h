#pragma once
// Fades its object's image in to `alpha` a while after it first starts, and with `isLoopType`
// keeps fading it out and in. The fades run on real time, the waits on game time.
#include <ls/Component.h>
#include <ls/Ref.h>
#include <ls/Tween.h>

namespace ls {

class Image;

class CrossFadeLogo : public Component {
public:
    float alpha = 1;      // opacity a fade-in reaches
    float duration = 1;   // seconds of each fade
    float startDelay = 1; // seconds before the first fade-in, and between fades when looping
    bool isLoopType = false;
    Ref<Image> thisImg; // looked up on the object when it is created

    void awake() override;
    // Transparent at once.
    void onEnable() override;
    // The first fade-in after startDelay.
    void start() override;

    void FadeIn();
    void FadeOut();

private:
    void fadeTo(float to);
    TweenId fade_ = 0;
};

} // namespace ls
