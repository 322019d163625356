#include "Fixture.h"

#include <ls/Routine.h>
#include <ls/Scheduler.h>

#include <gtest/gtest.h>

using namespace ls;
using namespace lstest;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestTypes(); }
    Log log;  // before the engine: its teardown still records
    Engine e;
};

TEST_F(ClockTest, DeltaIsCappedScaledAndTimeScaleClamped) {
    struct Case { double real; float scale; float wantDelta; float wantUnscaled; };
    const Case cases[] = {{0.1, 1, 0.1f, 0.1f}, {1.0, 1, 1.0f / 3, 1.0f / 3}, {0.1, 0.5f, 0.05f, 0.1f}, {0.1, 0, 0, 0.1f}, {0.1, 500, 10, 0.1f}};
    for (const Case& c : cases) {
        e.time().setTimeScale(c.scale);
        e.frame(c.real);
        EXPECT_NEAR(e.time().deltaTime, c.wantDelta, 1e-5) << c.real << " x " << c.scale;
        EXPECT_NEAR(e.time().unscaledDeltaTime, c.wantUnscaled, 1e-5);
    }
    e.time().setTimeScale(-3);
    EXPECT_EQ(e.time().timeScale(), 0);
    e.time().setTimeScale(1000);
    EXPECT_EQ(e.time().timeScale(), 100);
}

TEST_F(ClockTest, PhysicsStepsFollowGameTimeAndStopAtScaleZero) {
    SceneObject* a = e.createObject("A");
    addRecorder(a, log, "A");
    auto steps = [&] {
        auto n = only(log, ".fixedUpdate").size();
        log.clear();
        return n;
    };
    runSeconds(e, 1.0);
    EXPECT_EQ(steps(), 50u) << "0.02 s steps of game time";
    e.time().setTimeScale(0.5f);
    runSeconds(e, 1.0);
    EXPECT_EQ(steps(), 25u);
    e.time().setTimeScale(0);
    runSeconds(e, 1.0);
    EXPECT_EQ(steps(), 0u);
    EXPECT_NEAR(e.time().realTime, 3.0, 1e-9) << "virtual real time advances by the given steps";
}

TEST_F(ClockTest, RandomIsSeededAndRepeatable) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        const auto x = a.next();
        EXPECT_EQ(x, b.next());
    }
    EXPECT_NE(a.next(), c.next());
    for (int i = 0; i < 1000; ++i) {
        const int r = a.range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

class DelayedCallTest : public ClockTest {};

TEST_F(DelayedCallTest, LaterCallNeverCancelsEarlierAndOrderFollowsDueTime) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    log.clear();
    std::vector<std::string> fired;
    r.invoke([&] { fired.push_back("a@1"); }, 1.0);
    r.invoke([&] { fired.push_back("b@0.5"); }, 0.5);
    r.invoke([&] { fired.push_back("c@1"); }, 1.0);
    r.invoke(kPing, 0.75);
    runSeconds(e, 1.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"b@0.5", "a@1", "c@1"}));
    EXPECT_EQ(only(log, ".Ping").size(), 1u);
}

TEST_F(DelayedCallTest, SurviveDeactivationDieWithOwner) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    int fired = 0;
    r.invoke([&] { ++fired; }, 0.5);
    o->setActive(false);
    r.setEnabled(false);
    runSeconds(e, 1);
    EXPECT_EQ(fired, 1) << "calls keep running while the owner is disabled and inactive";
    r.invoke([&] { ++fired; }, 0.5);
    e.destroy(o);
    runSeconds(e, 1);
    EXPECT_EQ(fired, 1) << "calls die with the owner";
}

TEST_F(DelayedCallTest, GameTimeCallsWaitAtScaleZeroRealTimeOnesDoNot) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    bool game = false, real = false;
    r.invoke([&] { game = true; }, 0.5);
    r.invoke([&] { real = true; }, 0.5, true);
    e.time().setTimeScale(0);
    runSeconds(e, 2);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    e.time().setTimeScale(1);
    runSeconds(e, 0.6);
    EXPECT_TRUE(game);
}

TEST_F(DelayedCallTest, AStretchedWaitUnderLowerTimeScale) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    double firedAt = -1;
    r.invoke([&] { firedAt = e.time().realTime; }, 1.0);
    e.time().setTimeScale(0.25f);
    runSeconds(e, 5);
    EXPECT_NEAR(firedAt, 4.0, 1.0 / 60 + 1e-9) << "1 s of game time at scale 0.25 takes 4 real seconds";
}

Routine counter(int* n, Log* log) {
    for (;;) {
        ++*n;
        co_await WaitSeconds{0.1};
        log->push_back("tick");
    }
}

Routine frames(std::vector<int64_t>* seen, Engine* e) {
    const int64_t first = e->time().frameCount;
    seen->push_back(first);
    co_await NextFrame{};
    seen->push_back(e->time().frameCount);
    co_await WaitUntil{[e, first] { return e->time().frameCount >= first + 10; }};
    seen->push_back(e->time().frameCount);
    co_await WaitRealSeconds{0.5};
    seen->push_back(e->time().frameCount);
}

TEST_F(DelayedCallTest, RoutinesStopOnDeactivationAndWaitAsTold) {
    SceneObject* o = e.createObject("O");
    Recorder& r = addRecorder(o, log, "R");
    int n = 0;
    r.startRoutine(counter(&n, &log));
    EXPECT_EQ(n, 1) << "a routine runs to its first wait at once";
    runSeconds(e, 0.55);
    EXPECT_EQ(n, 6);
    o->setActive(false);
    runSeconds(e, 1);
    EXPECT_EQ(n, 6) << "deactivating the object stops its routines";
    o->setActive(true);
    runSeconds(e, 1);
    EXPECT_EQ(n, 6) << "they do not come back";

    std::vector<int64_t> seen;
    e.time().setTimeScale(0);  // real-time waits go on
    r.startRoutine(frames(&seen, &e));
    runSeconds(e, 1.5);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], seen[0] + 1);
    EXPECT_EQ(seen[2], seen[0] + 10);
    EXPECT_NEAR(static_cast<double>(seen[3] - seen[2]), 30, 1) << "0.5 real seconds while the scale is 0";
}

} // namespace
