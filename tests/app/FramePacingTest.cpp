// The desktop loop's pacing and its frame-rate counter, on made-up clock readings.
#include "FramePacer.h"
#include "FrameRateCounter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using ls::FramePacer;
using ls::FrameRateCounter;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

double msAfter(Clock::time_point t0, Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - t0).count(); }

TEST(FramePacer, DeadlinesStepOnePeriodFromTheLastWhateverTheFramesCostUntilALongStall) {
    FramePacer p(60);
    ASSERT_TRUE(p.sleeps());
    const Clock::time_point t0 = Clock::now();
    struct Case {
        double ready, want;
    };
    const Case cases[] = {
        {0, 0},                       // first frame: at once
        {3, 16.667},                  // early: its deadline one period on
        {40, 33.333},                 // late by 6.7 ms: the deadline stays where it was, the swap goes at once
        {41, 50.0},                   // and the next deadline is one period after that one, not after the late swap
        {52, 66.667},   {150, 150.0}, // more than two periods behind (83.3 was due): the deadlines start again here
        {151, 166.667},
    };
    for (const Case& c : cases) {
        const auto ready = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(c.ready));
        EXPECT_NEAR(msAfter(t0, p.deadline(ready)), c.want, 0.01) << "ready at " << c.ready << " ms";
    }
}

TEST(FramePacer, UnpacedAndVsyncRunsDoNotSleepUntilVsyncTurnsOutNotToHoldTheSwaps) {
    FramePacer unpaced(0);
    EXPECT_FALSE(unpaced.sleeps());
    const Clock::time_point t0 = Clock::now();
    EXPECT_EQ(unpaced.deadline(t0 + 5ms), t0 + 5ms);

    FramePacer faster(60);
    faster.setVsync(144); // a display faster than the target: the loop paces itself
    EXPECT_TRUE(faster.sleeps());

    // A 60 Hz vsync that holds every swap back paces the frames.
    FramePacer held(60);
    held.setVsync(60);
    EXPECT_FALSE(held.sleeps());
    for (size_t i = 0; i <= FramePacer::kVsyncCheckFrames; ++i) held.swapped(t0 + i * 16667us);
    EXPECT_FALSE(held.sleeps());
    // One that lets them through at once (a virtual display) leaves the pacing to the loop.
    FramePacer ignored(60);
    ignored.setVsync(60);
    for (size_t i = 0; i <= FramePacer::kVsyncCheckFrames; ++i) ignored.swapped(t0 + i * 2ms);
    EXPECT_TRUE(ignored.sleeps());
}

TEST(FrameRateCounter, CountsTheLastSecondAndNamesItsWorstFrame) {
    FrameRateCounter c;
    EXPECT_EQ(c.label(), "") << "nothing to show before the first interval";
    for (int i = 0; i < 90; ++i) c.add(1.0 / 60); // a second and a half at 60
    EXPECT_NEAR(c.fps(), 60, 0.5);
    c.add(0.050); // one hitch
    EXPECT_NEAR(c.worst(), 0.050, 1e-9);
    EXPECT_EQ(c.label(), "58 fps  worst 50.0 ms");
    for (int i = 0; i < 61; ++i) c.add(1.0 / 60);
    EXPECT_NEAR(c.worst(), 1.0 / 60, 1e-9) << "a second later the hitch has left the window";
    for (int i = 0; i < 40; ++i) c.add(1.0 / 30);
    EXPECT_NEAR(c.fps(), 30, 1);

    ls::FrameDrawList frame;
    frame.height = 720;
    frame.uiScale = 1;
    c.addLabel(frame);
    ASSERT_EQ(frame.ui.size(), 2u) << "a backing box and the text";
    EXPECT_EQ(frame.ui[1].text, c.label());
    EXPECT_GT(frame.ui[1].y, 600) << "in the top corner";
    EXPECT_LT(frame.ui[1].x, 20);
}

} // namespace
