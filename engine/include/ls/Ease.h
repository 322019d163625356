#pragma once
// Ease curves for tweens: progress t in [0, 1] to the eased fraction of the way from start to
// end. Every curve gives 0 at t = 0 and 1 at t = 1, except punch, which is 0 at both ends.
// Back and elastic curves overshoot outside [0, 1] in between.
#include <optional>
#include <string_view>

namespace ls {

// Stored as the index (content files and the tween builder use the number).
enum class EaseType : int {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

inline constexpr int kEaseTypeCount = 33;

// The eased fraction at progress t; t outside [0, 1] is clamped (NaN counts as 0). An
// out-of-range type is treated as linear.
float ease(EaseType type, float t);
// start + (end - start) * ease(type, t).
float easeLerp(EaseType type, float start, float end, float t);

// The enumerator's name ("easeOutExpo"); "unknown" for an out-of-range value.
const char* easeName(EaseType type);
// Inverse of easeName; letter case is ignored. Empty when no curve has that name.
std::optional<EaseType> easeFromName(std::string_view name);

} // namespace ls
