#include "screens/StarFiller.h"

#include "play/GameManager.h"
#include "play/LevelDetails.h"

#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/UI.h>

namespace ls {

// Operations called by name after a delay or a tween.
const OpName<StarFiller> kSetStarsPos{"SetStarsPos"};

void StarFiller::awake() { instance = this; }

void StarFiller::start() { invoke(kSetStarsPos, 0.1); }

void StarFiller::SetStarsPos() {
    const LevelDetails* d = LevelDetails::instance.get();
    if (!d || d->thirdStarPoints <= 0) {
        logError("StarFiller: no level with a third star threshold above 0; the markers stay put");
        return;
    }
    if (Slider* s = starFiller.get()) s->maxValue = static_cast<float>(d->thirdStarPoints);
    if (SceneObject* f = fillImg.get()) f->setActive(false);
    // With thresholds 40 and 200 the first marker lands at 155 * 40 / 200 = 31. The check above
    // keeps the divisor over 0.
    temp_1 = static_cast<float>(starXMax * d->firstStarPoints / d->thirdStarPoints);
    temp_2 = static_cast<float>(starXMax * d->secondStarPoints / d->thirdStarPoints);
    temp_3 = static_cast<float>(starXMax);
    if (RectTransform* r = star_1.get()) r->anchoredPosition = Vec2(temp_1, 0);
    if (RectTransform* r = star_2.get()) r->anchoredPosition = Vec2(temp_2, 0);
    if (RectTransform* r = star_3.get()) r->anchoredPosition = Vec2(temp_3, 0);
}

void StarFiller::StarFillerSlider() {
    if (SceneObject* f = fillImg.get(); f && !f->activeSelf()) f->setActive(true);
}

// Each list is bounds-checked on its own, so a short or empty one only drops its own part.
void StarFiller::lightStar(size_t n) {
    if (n < stars.size() && n < rewardStarsSprite.size())
        if (Image* img = stars[n].get()) img->sprite = rewardStarsSprite[n];
    if (n < starCollectedEffect.size())
        if (SceneObject* e = starCollectedEffect[n].get()) e->setActive(true);
    if (n > 0 && n - 1 < starCollectedEffect.size())
        if (SceneObject* e = starCollectedEffect[n - 1].get()) e->setActive(false);
}

void StarFiller::lateUpdate() {
    Slider* s = starFiller.get();
    const GameManager* gm = GameManager::instance.get();
    const LevelDetails* d = LevelDetails::instance.get();
    if (!s || !gm || !d) return;
    if (s->value() < static_cast<float>(gm->currentPoints)) {
        StarFillerSlider();
        s->setValue(s->value() + 0.5f);
    }
    const float v = s->value();
    // The order matters, since each call switches off the effect before it: past the third
    // threshold only effect 2 is left on.
    if (v >= static_cast<float>(d->firstStarPoints)) lightStar(0);
    if (v >= static_cast<float>(d->secondStarPoints)) lightStar(1);
    if (v >= static_cast<float>(d->thirdStarPoints)) lightStar(2);
}

} // namespace ls
