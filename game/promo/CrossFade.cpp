#include "promo/CrossFade.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

namespace ls {

void CrossFade::awake() {
    thisImg = object().getComponent<Image>();
    thisText = object().getComponent<Text>();
}

float CrossFade::opacity() const {
    if (const Text* t = thisText.get()) return t->color.a;
    if (const Image* i = thisImg.get()) return i->color.a;
    return 1;
}

void CrossFade::setOpacityNow(float alpha) {
    if (Text* t = thisText.get()) t->color.a = alpha;
    else if (Image* i = thisImg.get()) i->color.a = alpha;
}

void CrossFade::onEnable() {
    ++showing_;
    if (fade_) engine().tweens().stop(fade_);
    fade_ = 0;
    later(delayTime, &CrossFade::FadeIn);
    setOpacityNow(0);
}

void CrossFade::onDisable() {
    ++showing_;
    fadeTo(1);
}

void CrossFade::FadeIn() {
    fadeTo(1);
    if (loop) later(waitTime, &CrossFade::FadeOut);
}

void CrossFade::FadeOut() {
    fadeTo(0);
    later(duration, &CrossFade::FadeIn);
}

void CrossFade::fadeTo(float alpha) {
    if (fade_) engine().tweens().stop(fade_);
    Ref<CrossFade> self(this);
    fade_ = tween::value(this, opacity(), alpha, duration,
                         [self](float a) {
                             if (CrossFade* c = self.get()) c->setOpacityNow(a);
                         })
                .realTime()
                .start();
}

void CrossFade::later(float seconds, void (CrossFade::*fn)()) {
    const int showing = showing_;
    invoke(
        [this, showing, fn] {
            if (showing == showing_) (this->*fn)();
        },
        seconds);
}

} // namespace ls
