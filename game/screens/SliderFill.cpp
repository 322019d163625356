#include "screens/SliderFill.h"

#include <ls/UI.h>

#include <algorithm>

namespace ls {

void SliderFill::awake() {
    if (!slider) slider = getComponent<Slider>();
    apply();
}

void SliderFill::lateUpdate() { apply(); }

void SliderFill::apply() {
    const Slider* s = slider.get();
    Image* img = fill.get();
    if (!s || !img) return;
    const float range = s->maxValue - s->minValue;
    img->filled = true;
    // Range 2 to 10 at value 4 gives 2 / 8 = 0.25; an empty range gives 0, avoiding division by
    // zero.
    img->fillAmount = range > 0 ? std::clamp((s->value() - s->minValue) / range, 0.0f, 1.0f) : 0.0f;
}

} // namespace ls
