#include "promo/CrossFadeLogo.h"

#include "promo/PromoActions.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

namespace ls {

namespace {
const OpName<CrossFadeLogo> kFadeIn{"FadeIn"};
const OpName<CrossFadeLogo> kFadeOut{"FadeOut"};
} // namespace

void CrossFadeLogo::awake() { thisImg = object().getComponent<Image>(); }

void CrossFadeLogo::onEnable() {
    if (fade_) engine().tweens().stop(fade_);
    fade_ = 0;
    setOpacity(thisImg.get(), 0);
}

void CrossFadeLogo::start() { invoke(kFadeIn, startDelay); }

void CrossFadeLogo::FadeIn() {
    fadeTo(alpha);
    if (isLoopType) invoke(kFadeOut, startDelay);
}

void CrossFadeLogo::FadeOut() {
    fadeTo(0);
    invoke(kFadeIn, startDelay);
}

void CrossFadeLogo::fadeTo(float to) {
    if (fade_) engine().tweens().stop(fade_);
    fade_ = fadeOpacity(*this, thisImg.get(), to, duration, true);
}

} // namespace ls
