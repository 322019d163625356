#include "ServicesFixture.h"

#include <ls/services/HeadlessToasts.h>

#include <cmath>
#include <limits>

namespace ls {
namespace {

using Texts = std::vector<std::string>;

// Rounds to the nearest frame count, because a quotient just under a whole number would lose a
// frame if truncated: 2.4 s at 0.1 s must give 24 updates.
void advance(Toasts& toasts, double seconds, double frame = 0.1) {
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) toasts.update(frame);
}

TEST_F(ServicesTest, ToastsStayForTheirOwnDurationNewestLast) {
    Toasts& toasts = services().toasts();
    toasts.show("Added 2 Arrows.");
    advance(toasts, 1.0);
    toasts.show("Level up");
    EXPECT_EQ(toasts.active(), (Texts{"Added 2 Arrows.", "Level up"}));
    advance(toasts, 2.4); // first at 3.4 s
    EXPECT_EQ(toasts.active(), (Texts{"Added 2 Arrows.", "Level up"}));
    advance(toasts, 0.1); // first at 3.5 s: gone
    EXPECT_EQ(toasts.active(), (Texts{"Level up"}));
    advance(toasts, 0.9);
    EXPECT_EQ(toasts.active(), (Texts{"Level up"}));
    advance(toasts, 0.1);
    EXPECT_TRUE(toasts.active().empty());

    const auto events = trace().ofKind("toast");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].str("text"), "Added 2 Arrows.");
    EXPECT_EQ(events[1].str("text"), "Level up");
}

TEST_F(ServicesTest, ToastsCountOnlyRealTimeFedToThem) {
    HeadlessToasts toasts(1.0);
    toasts.show("a");
    // Negative, NaN and zero steps must leave the age alone. If -5 were added, the toast would
    // outlive the 0.999 + 0.001 s fed below.
    toasts.update(-5);
    toasts.update(std::numeric_limits<double>::quiet_NaN());
    toasts.update(0);
    EXPECT_EQ(toasts.active(), (Texts{"a"}));
    toasts.update(0.999);
    EXPECT_EQ(toasts.active(), (Texts{"a"}));
    toasts.update(0.001);
    EXPECT_TRUE(toasts.active().empty());
    // 0.1 s frames add up to a hair under 0.8 s: that still ends a 0.8 s toast.
    HeadlessToasts short08(0.8);
    short08.show("s");
    // Seven frames make about 0.7 s, so the toast is still due; the eighth reaches the limit
    // despite rounding.
    for (int i = 0; i < 7; ++i) short08.update(0.1);
    EXPECT_EQ(short08.active(), (Texts{"s"}));
    short08.update(0.1);
    EXPECT_TRUE(short08.active().empty());
    // One long frame takes out everything that expired in it.
    toasts.show("b");
    toasts.show("c");
    toasts.update(10);
    EXPECT_TRUE(toasts.active().empty());
    // Nonsense durations fall back to the default.
    EXPECT_EQ(HeadlessToasts(0).durationSeconds(), HeadlessToasts::kDefaultDurationSeconds);
    EXPECT_EQ(HeadlessToasts(-1).durationSeconds(), HeadlessToasts::kDefaultDurationSeconds);
}

TEST_F(ServicesTest, VibrationIsClampedToOneMillisecondToFiveSeconds) {
    const struct {
        int64_t asked, buzzed;
    } cases[] = {
        {250, 250},
        {1, 1},
        {5000, 5000},
        {0, 1},
        {-40, 1},
        {5001, 5000},
        {std::numeric_limits<int64_t>::max(), 5000},
        {std::numeric_limits<int64_t>::min(), 1},
    };
    // Both ends are inclusive: 1 and 5000 pass unchanged, while 0 becomes 1 and 5001 becomes 5000.
    // The int64 extremes show that clamping happens without overflow.
    for (const auto& c : cases) services().vibrator().vibrate(c.asked);
    const auto events = trace().ofKind("vibrate");
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].num("ms"), static_cast<double>(cases[i].buzzed)) << "asked " << cases[i].asked;
}

} // namespace
} // namespace ls
