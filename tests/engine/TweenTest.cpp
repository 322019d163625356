#include "Fixture.h"

#include <ls/Tween.h>

#include <gtest/gtest.h>

using namespace ls;
using namespace lstest;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        o = e.createObject("O");
        rec = &addRecorder(o, log, "R");
    }
    Log log; // before the engine: its teardown still records
    Engine e;
    SceneObject* o = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(TweenTest, MoveToWithCompletionOperation) {
    tween::move(o, {0, 0, 10}, 1).ease(EaseType::linear).onComplete(rec, kPing);
    runSeconds(e, 0.5);
    EXPECT_NEAR(o->position().z, 5, 0.02);
    runSeconds(e, 0.6);
    EXPECT_NEAR(o->position().z, 10, 1e-5);
    EXPECT_EQ(only(log, ".Ping").size(), 1u);
    EXPECT_EQ(e.tweens().count(), 0);
}

TEST_F(TweenTest, FromTweenPlacesTheObjectAtOnceAlsoDuringItsDelay) {
    o->setLocalScale({1, 1, 1});
    // With from(), the given value is the start and the current scale the end, so this grows from
    // 0 to 1. After 1.0 s, 0.5 s went to the delay and half the tween is done: 0.5.
    tween::scale(o, {0, 0, 0}, 1).from().delay(0.5f).ease(EaseType::linear);
    EXPECT_EQ(o->localScale(), Vec3(0));
    runSeconds(e, 0.4);
    EXPECT_EQ(o->localScale(), Vec3(0)) << "held at the start value through the delay";
    runSeconds(e, 0.6);
    EXPECT_NEAR(o->localScale().x, 0.5, 0.02);
    runSeconds(e, 0.6);
    EXPECT_NEAR(o->localScale().x, 1, 1e-5);
}

TEST_F(TweenTest, SingleAxisLocalPingPong) {
    SceneObject* parent = e.createObject("P");
    parent->setLocalPosition({100, 0, 0});
    o->setParent(parent, false);
    o->setLocalPosition({1, 0, 2});
    tween::moveAxis(o, AxisY, -1, 1).local().loop(LoopType::PingPong).ease(EaseType::linear);
    struct Sample {
        double at;
        float y;
    };
    const Sample samples[] = {{0.5, -0.5f}, {1.0, -1.0f}, {1.5, -0.5f}, {2.0, 0.0f}, {2.5, -0.5f}};
    double t = 0;
    for (const Sample& s : samples) {
        runSeconds(e, s.at - t);
        t = s.at;
        EXPECT_NEAR(o->localPosition().y, s.y, 0.02) << "at " << s.at;
        EXPECT_EQ(o->localPosition().x, 1) << "other axes untouched";
        EXPECT_EQ(o->localPosition().z, 2);
    }
}

TEST_F(TweenTest, PauseAndResumeIncludingTheDelay) {
    tween::move(o, {10, 0, 0}, 1).delay(1).ease(EaseType::linear);
    runSeconds(e, 0.5);
    tween::pause(o);
    runSeconds(e, 2);
    EXPECT_EQ(o->position().x, 0) << "the delay does not count while paused";
    tween::resume(o);
    // Uses up the other half of the 1 s delay; the 2 s spent paused must not count.
    runSeconds(e, 0.5);
    EXPECT_EQ(o->position().x, 0) << "delay now over";
    runSeconds(e, 0.5);
    // The tolerance leaves room for one frame either way: 10 units in 60 frames is about 0.17 a
    // frame.
    EXPECT_NEAR(o->position().x, 5, 0.2);
    tween::pause(o);
    runSeconds(e, 1);
    EXPECT_NEAR(o->position().x, 5, 0.2);
    tween::resume(o);
    runSeconds(e, 0.6);
    EXPECT_NEAR(o->position().x, 10, 1e-5);
}

TEST_F(TweenTest, ReplacementRule) {
    // A running move is replaced by a new move; a move still in its delay is not.
    tween::move(o, {10, 0, 0}, 1).ease(EaseType::linear);
    runSeconds(e, 0.5);
    tween::move(o, {0, 0, 0}, 1).ease(EaseType::linear);
    // Long enough for either move to finish, so ending at 0 with no tween left shows the first one
    // was dropped.
    runSeconds(e, 1.1);
    EXPECT_NEAR(o->position().x, 0, 1e-5);
    EXPECT_EQ(e.tweens().countFor(o), 0);

    tween::move(o, {0, 5, 0}, 1).delay(2).ease(EaseType::linear);
    tween::move(o, {3, 0, 0}, 0.5f).ease(EaseType::linear);
    runSeconds(e, 0.6);
    EXPECT_EQ(e.tweens().countFor(o), 1) << "the delayed tween survives the new one";
    // A different kind is no conflict.
    tween::rotate(o, {0, 90, 0}, 0.5f);
    EXPECT_EQ(e.tweens().countFor(o), 2);
    // Brings the time since the delayed move was made to 3.6 s, past its 2 s delay and 1 s run, so
    // y reaches 5.
    runSeconds(e, 3);
    EXPECT_NEAR(o->position().y, 5, 1e-4);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    o->setLocalEulerAngles({0, 350, 0});
    tween::rotateAxis(o, AxisY, 10, 1).local().ease(EaseType::linear);
    runSeconds(e, 0.5);
    // Halfway along the 20 degree arc the angle may read just above 0 or just below 360, so the
    // difference is taken around the circle.
    EXPECT_NEAR(deltaAngle(0, o->localEulerAngles().y), 0, 0.5f) << "through 0, not back through 180";
    runSeconds(e, 0.6);
    EXPECT_NEAR(o->localEulerAngles().y, 10, 1e-3);
}

TEST_F(TweenTest, RealTimeTweenIgnoresTimeScaleGameTweenSlowsDown) {
    SceneObject* g = e.createObject("G");
    tween::move(o, {10, 0, 0}, 1).realTime().ease(EaseType::linear);
    tween::move(g, {10, 0, 0}, 1).ease(EaseType::linear);
    e.time().setTimeScale(0.1f);
    runSeconds(e, 0.5);
    EXPECT_NEAR(o->position().x, 5, 0.2);
    // At scale 0.1, half a real second is 0.05 s of game time, which is 0.5 of the 10 units.
    EXPECT_NEAR(g->position().x, 0.5, 0.05);
}

TEST_F(TweenTest, FrozenWhileInactiveAndGoneWithTheObject) {
    tween::move(o, {10, 0, 0}, 1).ease(EaseType::linear);
    runSeconds(e, 0.5);
    o->setActive(false);
    // Longer than the half second left; had the tween kept running, x would be 10 and not 5.
    runSeconds(e, 1);
    o->setActive(true);
    EXPECT_NEAR(o->position().x, 5, 0.2);
    e.destroy(o);
    // The object goes at the end of this frame, so the second frame gives the tweens a pass
    // without it.
    e.frame(1.0 / 60);
    e.frame(1.0 / 60);
    EXPECT_EQ(e.tweens().count(), 0) << "a tween on a destroyed object resolves to gone";
}

TEST_F(TweenTest, ShakeEndsWhereItStartedAndValueTweenFeedsItsCallback) {
    o->setLocalPosition({1, 2, 3});
    tween::shake(o, {0.5f, 0.5f, 0}, 0.5f);
    runSeconds(e, 0.25);
    const Vec3 mid = o->localPosition();
    EXPECT_LE(std::fabs(mid.x - 1), 0.5f);
    // Amplitude 0 on z must leave that axis exactly as it was.
    EXPECT_EQ(mid.z, 3);
    runSeconds(e, 0.5);
    EXPECT_EQ(o->localPosition(), Vec3(1, 2, 3));

    std::vector<float> seen;
    // The callback holds a reference to the local vector, so the tween has to finish before the
    // test returns; 0.6 s covers its 0.5 s.
    tween::value(rec, 0, 1, 0.5f, [&](float v) { seen.push_back(v); });
    runSeconds(e, 0.6);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

} // namespace
