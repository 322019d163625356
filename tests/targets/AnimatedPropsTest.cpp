// Falling, rotating, swinging, staggered, pulsing and popping props, and the hidden mesh.
#include "Fixture.h"

#include "targets/PropFreeze.h"
#include "targets/RandomFall.h"
#include "targets/RotateObject.h"
#include "targets/ScaleMe.h"

#include <ls/Math.h>
#include <ls/Physics.h>
#include <ls/Render.h>
#include <ls/RenderTypes.h>

using namespace ls;
using namespace targetstest;

namespace {

class AnimatedPropsTest : public TargetsFixture {};

TEST_F(AnimatedPropsTest, FallingPropOnYTurnsTo90AndBackOnItsScheduleAlsoWhileFrozen) {
    build(R"({ "objects": [ { "name": "Pot", "components": [ { "type": "RandomFall", "axis": "Y", "myParent": ".",
        "easetype_Back": "linear", "easetype_Front": "linear" } ] } ] })");
    SceneObject* pot = obj("/Pot");
    auto* fall = pot->getComponent<RandomFall>();
    auto yaw = [&] { return deltaAngle(0, pot->eulerAngles().y); };
    // Defaults: falls at 1 s (0.5 s), lies 6 s, rises at 7 s (1 s), stands 3 s, falls at 10 s...
    expectTimeline(
        {{0.95, 0}, {1.25, 45}, {1.55, 90}, {6.95, 90}, {7.5, 45}, {8.05, 0}}, [&] { return yaw(); }, 1.0f, "y angle");
    EXPECT_NEAR(pot->eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(pot->eulerAngles().z, 0, 1e-3);

    // Frozen from 16.25 s (mid-rise) to 20 s: the rise stops, but the fall due at 19 s comes
    // on time and runs (a tween begun after the freeze is not paused).
    std::vector<Ref<RotateObject>> ro;
    std::vector<Ref<MoveTarget>> mt;
    std::vector<Ref<RandomFall>> rf{fall};
    std::vector<Ref<BoxMover>> bm;
    expectTimeline(
        {{10.25, 45}, {10.55, 90}, {16.25, 67.5f}}, [&] { return yaw(); }, 1.0f, "y angle");
    pauseProps(ro, mt, rf, bm);
    expectTimeline(
        {{17.5, 67.5f}, {18.95, 67.5f}, {19.55, 90}}, [&] { return yaw(); }, 1.0f, "frozen y angle");
    runTo(20);
    resumeProps(ro, mt, rf, bm);
    expectTimeline(
        {{24.95, 90}, {25.5, 45}, {26.05, 0}}, [&] { return yaw(); }, 1.0f, "y angle after release");
}

TEST_F(AnimatedPropsTest, FallingPropOnZTurnsNothingAndFallsOnRealTime) {
    build(R"({ "objects": [
        { "name": "Z", "components": [ { "type": "RandomFall", "axis": "Z", "myParent": "." } ] },
        { "name": "X", "components": [ { "type": "RandomFall", "axis": "X", "angle": 60, "myParent": "./Pivot",
                                          "easetype_Back": "linear" } ],
          "children": [ { "name": "Pivot" } ] } ] })");
    runTo(1.2); // the fall began at 1 s
    e.time().setTimeScale(0.1f);
    runTo(1.55);
    EXPECT_NEAR(deltaAngle(0, obj("/X/Pivot")->eulerAngles().x), 60, 1.0f) << "the fall ignores slow motion";
    EXPECT_EQ(obj("/X")->eulerAngles(), Vec3(0)) << "the pivot falls, not the holder";
    EXPECT_EQ(obj("/Z")->localRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(e.tweens().countFor(obj("/Z")), 0);
}

TEST_F(AnimatedPropsTest, SpinTurnsSpeedDegreesPerFrameAndStopsWhileFrozen) {
    build(R"({ "objects": [ { "name": "Fan", "rotation": [0, 0, 10],
        "components": [ { "type": "RotateObject", "speed": 2 } ] } ] })");
    SceneObject* fan = obj("/Fan");
    auto* spin = fan->getComponent<RotateObject>();
    std::vector<Ref<RotateObject>> ro{spin};
    std::vector<Ref<MoveTarget>> mt;
    std::vector<Ref<RandomFall>> rf;
    std::vector<Ref<BoxMover>> bm;
    auto z = [&] { return fan->localEulerAngles().z; };
    expectTimeline({{0.5, 70}, {1.0, 130}}, z, 0.01f, "z angle"); // 120 degrees per second at 60 fps
    pauseProps(ro, mt, rf, bm);
    EXPECT_TRUE(spin->isPause);
    expectTimeline({{1.5, 130}, {2.0, 130}}, z, 0.01f, "frozen z angle");
    resumeProps(ro, mt, rf, bm);
    EXPECT_FALSE(spin->isPause);
    expectTimeline({{2.5, 190}, {3.0, 250}}, z, 0.01f, "z angle");
    // The spin is per frame: at 30 fps the same second turns half as far.
    for (int i = 0; i < 30; ++i) e.frame(1.0 / 30);
    EXPECT_NEAR(z(), 310, 0.01f);
    EXPECT_NEAR(fan->localEulerAngles().x, 0, 1e-3);
}

TEST_F(AnimatedPropsTest, PendulumSwingsFromAMinusOneToAPlusOneAndBack) {
    build(R"({ "objects": [ { "name": "Sign", "rotation": [0, 0, 30],
        "components": [ { "type": "RotateObject", "r_type": "Pendulum" } ] } ] })");
    SceneObject* sign = obj("/Sign");
    EXPECT_NEAR(sign->localEulerAngles().z, 30, 1e-3) << "not before start";
    e.frame(1.0 / 60);
    // Sine ease-in-out, 1 s each way.
    expectTimeline(
        {{0.25, 29 + 2 * 0.14645f}, {0.5, 30}, {1.0, 31}, {1.5, 30}, {2.0, 29}, {3.0, 31}}, [&] { return sign->localEulerAngles().z; },
        0.04f, "z angle");
}

TEST_F(AnimatedPropsTest, PendulumOnXOfAChildTarget) {
    build(R"({ "objects": [ { "name": "Holder", "components": [ { "type": "RotateObject", "r_type": "Pendulum",
        "axis": "X", "target": "./Bell", "pendulum_dist": 20, "pendumum_time": 2 } ] ,
        "children": [ { "name": "Bell", "rotation": [10, 0, 0] } ] } ] })");
    SceneObject* bell = obj("/Holder/Bell");
    e.frame(1.0 / 60);
    EXPECT_NEAR(deltaAngle(0, bell->localEulerAngles().x), -10, 0.1f);
    expectTimeline(
        {{1.0, 10}, {2.0, 30}, {4.0, -10}}, [&] { return deltaAngle(0, bell->localEulerAngles().x); }, 0.3f, "x angle");
    EXPECT_EQ(obj("/Holder")->localRotation(), Quat(1, 0, 0, 0));
}

TEST_F(AnimatedPropsTest, MoveParallelStartsObjectsAtTwoFourAndSixTenths) {
    build(R"({ "objects": [
        { "name": "Row", "components": [ { "type": "MoveParallel", "buttons": ["/B0", "/B1", "/B2"] } ] },
        { "name": "B0", "position": [0, 1, 0] }, { "name": "B1", "position": [0, 2, 0] },
        { "name": "B2", "position": [0, 3, 0] } ] })");
    SceneObject* b[] = {obj("/B0"), obj("/B1"), obj("/B2")};
    struct Row {
        double t;
        bool moving[3];
    };
    const Row rows[] = {{0.18, {false, false, false}}, {0.25, {true, false, false}}, {0.38, {true, false, false}},
                        {0.45, {true, true, false}},   {0.58, {true, true, false}},  {0.65, {true, true, true}}};
    for (const Row& r : rows) {
        runTo(r.t);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b[i]->localPosition().x > 0.1f, r.moving[i]) << "B" << i << " at " << r.t;
    }
    // Ping-pong: out to moveTo in 0.5 s and back in 0.5 s.
    runTo(0.7);
    EXPECT_NEAR(b[0]->localPosition().x, 5, 0.05f);
    runTo(1.2);
    EXPECT_NEAR(b[0]->localPosition().x, 0, 0.05f);
    EXPECT_NEAR(b[2]->localPosition().x, 5, 0.3f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b[i]->localPosition().y, static_cast<float>(i + 1));
}

TEST_F(AnimatedPropsTest, MoveParallelOnZMovesNothing) {
    build(R"({ "objects": [ { "name": "Row", "components": [ { "type": "MoveParallel", "axis": "Z", "buttons": ["/B0"] } ] },
        { "name": "B0" } ] })");
    runTo(1);
    EXPECT_EQ(obj("/B0")->localPosition(), Vec3(0));
    // The zero count also rules out a tween that runs but changes nothing.
    EXPECT_EQ(e.tweens().count(), 0);
}

// Enabling happens as the scene is built, so the zero scale and the y of -1000 are checked before
// the test advances the clock.
TEST_F(AnimatedPropsTest, ScaleMePopsInOnEnableAndResetsButtonsOnDisable) {
    build(R"({ "objects": [
        { "name": "Page", "components": [ { "type": "ScaleMe", "buttons": ["/B0", "/B1"], "moveBtns": ["/M0"] } ] },
        { "name": "B0", "scale": 2 }, { "name": "B1", "scale": 2 }, { "name": "M0", "position": [3, 50, 4] } ] })");
    SceneObject* b0 = obj("/B0");
    SceneObject* b1 = obj("/B1");
    SceneObject* m0 = obj("/M0");
    EXPECT_EQ(b0->localScale(), Vec3(0, 0, 2)) << "x and y from 0 at once, z untouched";
    EXPECT_EQ(m0->position(), Vec3(3, -1000, 4));
    // B0 and M0 grow from 0.2 s, B1 from 0.4 s; each takes 0.5 s with ease-out-back.
    runTo(0.18);
    EXPECT_EQ(b0->localScale().x, 0);
    EXPECT_EQ(m0->position().y, -1000);
    runTo(0.38);
    // At 0.18 s into its 0.5 s the ease-out-back curve has covered about 99 percent, so the scale
    // is near 1.98 and M0's y near 38. The loose bounds check that the pop-in is under way without
    // tying the test to the exact curve.
    EXPECT_GT(b0->localScale().x, 1);
    EXPECT_GT(m0->position().y, -600);
    EXPECT_EQ(b1->localScale().x, 0);
    runTo(1.0);
    EXPECT_EQ(b0->localScale(), Vec3(2));
    EXPECT_EQ(b1->localScale(), Vec3(2));
    EXPECT_EQ(m0->position(), Vec3(3, 50, 4));

    auto* scaleMe = obj("/Page")->getComponent<ScaleMe>();
    scaleMe->setEnabled(false);
    // Disabling sets the buttons to 1 and not to their authored 2, whereas M0 goes back to its
    // authored place.
    EXPECT_EQ(b0->localScale(), Vec3(1));
    EXPECT_EQ(b1->localScale(), Vec3(1));
    EXPECT_EQ(m0->position(), Vec3(3, 50, 4));
    // Enabled again: the pop-in replays toward the scale the buttons have now.
    scaleMe->setEnabled(true);
    EXPECT_EQ(b1->localScale(), Vec3(0, 0, 1));
    // Counted from the second enable at about 1 s, B1 waits 0.4 s and grows for 0.5 s, so it is
    // done at about 1.9 s.
    runTo(2.0);
    EXPECT_EQ(b1->localScale(), Vec3(1));
}

TEST_F(AnimatedPropsTest, PingPongPulsesOnGameTimePingpongOnRealTime) {
    build(R"({ "objects": [ { "name": "Game", "components": [ { "type": "PingPong" } ] },
                            { "name": "Real", "components": [ { "type": "Pingpong", "easetype": "linear", "x": 0.5, "y": 0.6 } ] } ] })");
    SceneObject* game = obj("/Game");
    SceneObject* real = obj("/Real");
    // After 2 s: scale x, y to the pulse values in 0.5 s, linear, and back.
    expectTimeline(
        {{1.95, 1}, {2.25, 0.9f}, {2.5, 0.8f}, {3.0, 1}}, [&] { return game->localScale().x; }, 0.01f, "PingPong x");
    EXPECT_NEAR(game->localScale().y, 1, 0.01f);
    EXPECT_EQ(game->localScale().z, 1);
    EXPECT_NEAR(real->localScale().y, 1, 0.01f);
    runTo(3.25);
    EXPECT_NEAR(real->localScale().x, 0.75f, 0.01f);
    EXPECT_NEAR(real->localScale().y, 0.8f, 0.01f);
    // Stopped clock: only the real-time one goes on.
    e.time().setTimeScale(0);
    const Vec3 held = game->localScale();
    runTo(3.5);
    EXPECT_EQ(game->localScale(), held);
    EXPECT_NEAR(real->localScale().x, 0.5f, 0.01f);
    EXPECT_EQ(real->localScale().z, 1);
}

TEST_F(AnimatedPropsTest, PingpongWaitsOnRealTimeToo) {
    build(R"({ "objects": [ { "name": "Real", "components": [ { "type": "Pingpong", "easetype": "linear" } ] },
                            { "name": "Game", "components": [ { "type": "PingPong" } ] } ] })");
    // Stopping the clock before the 2 s wait tests the wait itself and not just the pulse. At 2.25
    // s the real-time object is halfway to 0.8, hence 0.9, while the other is still waiting.
    e.time().setTimeScale(0);
    runTo(2.25);
    EXPECT_NEAR(obj("/Real")->localScale().x, 0.9f, 0.01f);
    EXPECT_EQ(obj("/Game")->localScale().x, 1);
}

TEST_F(AnimatedPropsTest, DisableMeshHidesTheMeshButTheColliderStillTakesRayHits) {
    build(R"({ "objects": [
        { "name": "Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Hidden", "components": [ { "type": "MeshRenderer" }, { "type": "MeshCollider" }, { "type": "DisableMesh" } ] },
        { "name": "Shown", "position": [3, 0, 0], "components": [ { "type": "MeshRenderer" } ] } ] })");
    // Gives DisableMesh a frame to act before the renderer's state is read.
    e.frame(1.0 / 60);
    EXPECT_FALSE(obj("/Hidden")->getComponent<MeshRenderer>()->enabled());
    FrameDrawList list;
    e.buildDrawList(list);
    ASSERT_EQ(list.cameras.size(), 1u);
    ASSERT_EQ(list.cameras[0].opaque.size(), 1u) << "only the shown mesh is drawn";
    // Column 3 of the model matrix holds the translation, so an x of 3 identifies Shown as the
    // mesh that is drawn.
    EXPECT_NEAR(list.cameras[0].opaque[0].model[3].x, 3, 1e-5);
    auto hit = physics::raycast(e, {0, 0, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, obj("/Hidden"));
    // Starting from z -10, a distance of 9.5 puts the hit at z -0.5, on the near side of the
    // hidden object's collider.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4);
}

} // namespace
