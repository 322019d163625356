#include <ls/Ease.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace ls {
namespace {

constexpr std::array<float, 7> kPoints = {0, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1};

struct CurveRow {
    EaseType type;
    std::array<double, 7> expected; // at kPoints
};

// Computed with python3 from Penner's equations in their original (t, b, c, d) form with
// b = 0, c = 1, d = 1 (back s = 1.70158, in-out s * 1.525; elastic p = 0.3 d, in-out 0.45 d,
// a = c so s = p / 4), plus the spring and punch formulas, printed with "%.9g".
// easeOutBack(0) comes out as 2.2e-16 there from rounding; the curve's end is 0.
const CurveRow kTable[] = {
    {EaseType::easeInQuad, {0, 0.01, 0.0625, 0.25, 0.5625, 0.81, 1}},
    {EaseType::easeOutQuad, {0, 0.19, 0.4375, 0.75, 0.9375, 0.99, 1}},
    {EaseType::easeInOutQuad, {0, 0.02, 0.125, 0.5, 0.875, 0.98, 1}},
    {EaseType::easeInCubic, {0, 0.001, 0.015625, 0.125, 0.421875, 0.729, 1}},
    {EaseType::easeOutCubic, {0, 0.271, 0.578125, 0.875, 0.984375, 0.999, 1}},
    {EaseType::easeInOutCubic, {0, 0.004, 0.0625, 0.5, 0.9375, 0.996, 1}},
    {EaseType::easeInQuart, {0, 0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561, 1}},
    {EaseType::easeOutQuart, {0, 0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999, 1}},
    {EaseType::easeInOutQuart, {0, 0.0008, 0.03125, 0.5, 0.96875, 0.9992, 1}},
    {EaseType::easeInQuint, {0, 1e-05, 0.0009765625, 0.03125, 0.237304688, 0.59049, 1}},
    {EaseType::easeOutQuint, {0, 0.40951, 0.762695312, 0.96875, 0.999023438, 0.99999, 1}},
    {EaseType::easeInOutQuint, {0, 0.00016, 0.015625, 0.5, 0.984375, 0.99984, 1}},
    {EaseType::easeInSine, {0, 0.0123116594, 0.0761204675, 0.292893219, 0.617316568, 0.843565535, 1}},
    {EaseType::easeOutSine, {0, 0.156434465, 0.382683432, 0.707106781, 0.923879533, 0.987688341, 1}},
    {EaseType::easeInOutSine, {0, 0.0244717419, 0.146446609, 0.5, 0.853553391, 0.975528258, 1}},
    {EaseType::easeInExpo, {0, 0.001953125, 0.00552427173, 0.03125, 0.176776695, 0.5, 1}},
    {EaseType::easeOutExpo, {0, 0.5, 0.823223305, 0.96875, 0.994475728, 0.998046875, 1}},
    {EaseType::easeInOutExpo, {0, 0.001953125, 0.015625, 0.5, 0.984375, 0.998046875, 1}},
    {EaseType::easeInCirc, {0, 0.00501256289, 0.0317541634, 0.133974596, 0.338562172, 0.564110106, 1}},
    {EaseType::easeOutCirc, {0, 0.435889894, 0.661437828, 0.866025404, 0.968245837, 0.994987437, 1}},
    {EaseType::easeInOutCirc, {0, 0.0101020514, 0.0669872981, 0.5, 0.933012702, 0.989897949, 1}},
    {EaseType::linear, {0, 0.1, 0.25, 0.5, 0.75, 0.9, 1}},
    {EaseType::spring, {0, 0.312876642, 0.663336709, 1.0510158, 0.986345141, 1.00421815, 1}},
    {EaseType::easeInBounce, {0, 0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375, 1}},
    {EaseType::easeOutBounce, {0, 0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125, 1}},
    {EaseType::easeInOutBounce, {0, 0.03, 0.1171875, 0.5, 0.8828125, 0.97, 1}},
    {EaseType::easeInBack, {0, -0.01431422, -0.0641365625, -0.0876975, 0.182590312, 0.59117202, 1}},
    {EaseType::easeOutBack, {0, 0.40882798, 0.817409688, 1.0876975, 1.06413656, 1.01431422, 1}},
    {EaseType::easeInOutBack, {0, -0.037518552, -0.0996818437, 0.5, 1.09968184, 1.03751855, 1}},
    {EaseType::easeInElastic, {0, 0.001953125, -0.00552427173, -0.015625, 0.0883883476, -0.25, 1}},
    {EaseType::easeOutElastic, {0, 1.25, 0.911611652, 1.015625, 1.00552427, 0.998046875, 1}},
    {EaseType::easeInOutElastic, {0, 0.000339156597, 0.0119694444, 0.5, 0.988030556, 0.999660843, 1}},
    {EaseType::punch, {0, 0.433012702, -0.153093109, -0.0270632939, 3.38264084e-18, -1.43513297e-18, 0}},
};

TEST(Ease, EveryCurveMatchesIndependentValues) {
    ASSERT_EQ(std::size(kTable), static_cast<size_t>(kEaseTypeCount));
    for (int row = 0; row < kEaseTypeCount; ++row) {
        const CurveRow& c = kTable[row];
        ASSERT_EQ(static_cast<int>(c.type), row) << "table out of enum order at " << row;
        for (size_t i = 0; i < kPoints.size(); ++i)
            EXPECT_NEAR(ease(c.type, kPoints[i]), c.expected[i], 2e-6) << easeName(c.type) << " at t=" << kPoints[i];
    }
}

// A few points worked out by hand, away from the python table's points.
TEST(Ease, HandWorkedPoints) {
    // Bounce out on its third arc: t = 0.8, u = 0.8 - 2.25/2.75, 7.5625 u^2 + 0.9375.
    const double u = 0.8 - 2.25 / 2.75;
    EXPECT_NEAR(ease(EaseType::easeOutBounce, 0.8f), 7.5625 * u * u + 0.9375, 2e-6);
    // Back in at t = 0.6: 0.36 * (2.70158 * 0.6 - 1.70158).
    EXPECT_NEAR(ease(EaseType::easeInBack, 0.6f), 0.36 * (2.70158 * 0.6 - 1.70158), 2e-6);
    // Elastic out at t = 0.075 (a quarter period): 2^-0.75 * sin(0) + 1 = 1.
    EXPECT_NEAR(ease(EaseType::easeOutElastic, 0.075f), 1.0, 2e-6);
    // Expo in-out just below and above the middle: 2^-0.2 / 2 and 1 - 2^-0.2 / 2.
    EXPECT_NEAR(ease(EaseType::easeInOutExpo, 0.49f), std::exp2(-0.2) / 2, 2e-6);
    EXPECT_NEAR(ease(EaseType::easeInOutExpo, 0.51f), 1 - std::exp2(-0.2) / 2, 2e-6);
}

TEST(Ease, EndsAreExactAndOutsideProgressIsClamped) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        const float end = type == EaseType::punch ? 0.0f : 1.0f;
        EXPECT_EQ(ease(type, 0.0f), 0.0f) << easeName(type);
        EXPECT_EQ(ease(type, 1.0f), end) << easeName(type);
        EXPECT_EQ(ease(type, -0.5f), 0.0f) << easeName(type);
        EXPECT_EQ(ease(type, 2.0f), end) << easeName(type);
        EXPECT_EQ(ease(type, std::nanf("")), 0.0f) << easeName(type);
    }
}

// No curve may jump: piecewise curves have to meet where their pieces join.
TEST(Ease, CurvesAreContinuous) {
    constexpr int kSteps = 20000;
    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        float prev = ease(type, 0);
        float worst = 0;
        for (int s = 1; s <= kSteps; ++s) {
            const float v = ease(type, static_cast<float>(s) / kSteps);
            worst = std::max(worst, std::fabs(v - prev));
            prev = v;
        }
        // The circ curves have a square root at one end: sqrt(2 / kSteps) = 0.01 in the last
        // step. Everything else moves less than 0.002 per step.
        EXPECT_LT(worst, 0.015f) << easeName(type);
    }
}

TEST(Ease, LerpScalesTheFraction) {
    EXPECT_FLOAT_EQ(easeLerp(EaseType::linear, 2, 6, 0.25f), 3);
    EXPECT_FLOAT_EQ(easeLerp(EaseType::easeInQuad, 10, 0, 0.5f), 7.5f);
    // Overshoot carries through: easeOutBack(0.5) = 1.0876975.
    EXPECT_NEAR(easeLerp(EaseType::easeOutBack, 0, 100, 0.5f), 108.76975, 1e-3);
    EXPECT_FLOAT_EQ(easeLerp(EaseType::punch, 5, 9, 1), 5);
}

TEST(Ease, NamesAndIndices) {
    // Content stores the index, so these must not move.
    EXPECT_EQ(static_cast<int>(EaseType::easeInQuad), 0);
    EXPECT_EQ(static_cast<int>(EaseType::easeOutExpo), 16);
    EXPECT_EQ(static_cast<int>(EaseType::linear), 21);
    EXPECT_EQ(static_cast<int>(EaseType::easeInBounce), 23);
    EXPECT_EQ(static_cast<int>(EaseType::punch), 32);

    for (int i = 0; i < kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        EXPECT_EQ(easeFromName(easeName(type)), type) << i;
    }
    EXPECT_STREQ(easeName(EaseType::easeInOutElastic), "easeInOutElastic");
    EXPECT_EQ(easeFromName("EASEOUTBOUNCE"), EaseType::easeOutBounce);
    EXPECT_EQ(easeFromName("easeOut"), std::nullopt);
    EXPECT_EQ(easeFromName(""), std::nullopt);
    EXPECT_EQ(easeFromName("linear "), std::nullopt);
    EXPECT_STREQ(easeName(static_cast<EaseType>(33)), "unknown");
    EXPECT_STREQ(easeName(static_cast<EaseType>(-1)), "unknown");
}

} // namespace
} // namespace ls
