#include <ls/Ease.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ls {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackS = 1.70158;
constexpr double kBackInOutS = kBackS * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;

constexpr const char* kNames[kEaseTypeCount] = {
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",  "easeInCubic",      "easeOutCubic",    "easeInOutCubic", "easeInQuart",
    "easeOutQuart",  "easeInOutQuart", "easeInQuint",    "easeOutQuint",     "easeInOutQuint",  "easeInSine",     "easeOutSine",
    "easeInOutSine", "easeInExpo",     "easeOutExpo",    "easeInOutExpo",    "easeInCirc",      "easeOutCirc",    "easeInOutCirc",
    "linear",        "spring",         "easeInBounce",   "easeOutBounce",    "easeInOutBounce", "easeInBack",     "easeOutBack",
    "easeInOutBack", "easeInElastic",  "easeOutElastic", "easeInOutElastic", "punch",
};

// The four parabolic arcs of a ball dropped onto the floor.
double bounceOut(double t) {
    // This is 2.75 squared, so the first arc reaches exactly 1 at t = 1/2.75. Each later arc is
    // centred on its own low point and meets 1 at its edges: t = 0.5 falls in the second arc and
    // gives 0.015625 + 0.75 = 0.765625.
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// The bounce-out curve turned around in both axes: t = 0.5 gives 1 - 0.765625 = 0.234375.
double bounceIn(double t) { return 1 - bounceOut(1 - t); }

// Amplitude 1, so the phase shift is a quarter period.
double elasticIn(double t, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // With this shift the sine is -1 at t = 1, so the curve meets 1 there. At t = 0 the formula
    // would leave a small remainder, about -0.0005 for a period of 0.3, hence the early return.
    const double s = p / 4;
    return -(std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p));
}

double elasticOut(double t, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double s = p / 4;
    // Here the shift makes the sine -1 at t = 0, which cancels the added 1. The decaying power
    // then shrinks the swings around 1.
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double evaluate(EaseType type, double t) {
    switch (type) {
    case EaseType::easeInQuad: return t * t;
    case EaseType::easeOutQuad: return -t * (t - 2);
    case EaseType::easeInOutQuad:
        if (t < 0.5) return 2 * t * t;
        t = 2 * t - 2;
        return 1 - t * t / 2;
    case EaseType::easeInCubic: return t * t * t;
    case EaseType::easeOutCubic: t -= 1; return t * t * t + 1;
    case EaseType::easeInOutCubic:
        if (t < 0.5) return 4 * t * t * t;
        t = 2 * t - 2;
        return t * t * t / 2 + 1;
    case EaseType::easeInQuart: return t * t * t * t;
    case EaseType::easeOutQuart: t -= 1; return 1 - t * t * t * t;
    case EaseType::easeInOutQuart:
        if (t < 0.5) return 8 * t * t * t * t;
        t = 2 * t - 2;
        return 1 - t * t * t * t / 2;
    case EaseType::easeInQuint: return t * t * t * t * t;
    case EaseType::easeOutQuint: t -= 1; return t * t * t * t * t + 1;
    case EaseType::easeInOutQuint:
        if (t < 0.5) return 16 * t * t * t * t * t;
        t = 2 * t - 2;
        return t * t * t * t * t / 2 + 1;
    case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine: return (1 - std::cos(kPi * t)) / 2;
    case EaseType::easeInExpo: return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case EaseType::easeOutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case EaseType::easeInOutExpo:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        if (t < 0.5) return std::exp2(20 * t - 10) / 2;
        return (2 - std::exp2(-20 * t + 10)) / 2;
    case EaseType::easeInCirc: return 1 - std::sqrt(1 - t * t);
    case EaseType::easeOutCirc: t -= 1; return std::sqrt(1 - t * t);
    case EaseType::easeInOutCirc:
        if (t < 0.5) {
            t *= 2;
            return (1 - std::sqrt(1 - t * t)) / 2;
        }
        t = 2 * t - 2;
        return (std::sqrt(1 - t * t) + 1) / 2;
    case EaseType::linear: return t;
    case EaseType::spring: return (std::sin(kPi * t * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
    case EaseType::easeInBounce: return bounceIn(t);
    case EaseType::easeOutBounce: return bounceOut(t);
    case EaseType::easeInOutBounce:
        if (t < 0.5) return bounceIn(2 * t) / 2;
        return bounceOut(2 * t - 1) / 2 + 0.5;
    case EaseType::easeInBack: return t * t * ((kBackS + 1) * t - kBackS);
    case EaseType::easeOutBack: t -= 1; return t * t * ((kBackS + 1) * t + kBackS) + 1;
    case EaseType::easeInOutBack:
        t *= 2;
        if (t < 1) return t * t * ((kBackInOutS + 1) * t - kBackInOutS) / 2;
        t -= 2;
        return (t * t * ((kBackInOutS + 1) * t + kBackInOutS) + 2) / 2;
    case EaseType::easeInElastic: return elasticIn(t, kElasticPeriod);
    case EaseType::easeOutElastic: return elasticOut(t, kElasticPeriod);
    case EaseType::easeInOutElastic:
        // The in and out curves on each half, the period measured in the half's own progress.
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        if (t < 0.5) return elasticIn(2 * t, kElasticInOutPeriod) / 2;
        return elasticOut(2 * t - 1, kElasticInOutPeriod) / 2 + 0.5;
    case EaseType::punch:
        if (t <= 0 || t >= 1) return 0;
        return std::exp2(-10 * t) * std::sin(2 * kPi * t / kElasticPeriod);
    }
    return t;
}

} // namespace

// A NaN t fails the t > 0 comparison and returns 0, just as negative progress does.
float ease(EaseType type, float t) {
    // The ends are exact whatever rounding the formulas do there.
    if (!(t > 0)) return 0;
    if (t >= 1) return type == EaseType::punch ? 0.0f : 1.0f;
    return static_cast<float>(evaluate(type, t));
}

float easeLerp(EaseType type, float start, float end, float t) { return start + (end - start) * ease(type, t); }

const char* easeName(EaseType type) {
    const int i = static_cast<int>(type);
    // Guards the table against integers cast to EaseType.
    if (i < 0 || i >= kEaseTypeCount) return "unknown";
    return kNames[i];
}

std::optional<EaseType> easeFromName(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const std::string_view candidate = kNames[i];
        if (candidate.size() == name.size() &&
            std::equal(candidate.begin(), candidate.end(), name.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
            return static_cast<EaseType>(i);
    }
    return std::nullopt;
}

} // namespace ls
