// Moving targets: back-and-forth legs, the one-way pass with its pause and jump, and Z ignoring
// the pass mode.
#include "Fixture.h"

#include "targets/MoveTarget.h"

using namespace ls;
using namespace targetstest;

namespace {

class MoveTargetTest : public TargetsFixture {};

TEST_F(MoveTargetTest, BackAndForthWithDefaults) {
    build(R"({ "objects": [ { "name": "T", "components": [ { "type": "MoveTarget" } ] } ] })");
    auto* mt = obj("/T")->getComponent<MoveTarget>();
    ASSERT_NE(mt, nullptr);
    SceneObject* t = obj("/T");
    // Standing at inititialPos already, the target skips the empty first leg: out in 5 s,
    // back in 5 s. Default ease: quadratic ease-in.
    expectTimeline(
        {{2.5, 1.5f}, // 6 × 0.5²
         {5.0, 6},    // reaches 6 after 5 s
         {7.5, 4.5f},
         {10.0, 0},    // back at 0 after 10 s
         {12.5, 1.5f}, // and out again at once
         {15.0, 6},
         {17.5, 4.5f}},
        [&] { return t->localPosition().x; }, 0.08f, "x");
    EXPECT_EQ(mt->target.get(), t) << "an empty target means the component's own object";
    EXPECT_EQ(t->localPosition().y, 0);
    EXPECT_EQ(t->localPosition().z, 0);
}

TEST_F(MoveTargetTest, PassModeOnYPausesInTheMiddleJumpsBackAndRepeats) {
    build(R"({ "objects": [ { "name": "Root", "position": [100, 50, 0], "children": [
        { "name": "T", "position": [4, 9, 7],
          "components": [ { "type": "MoveTarget", "axis": "Y", "passOver": true, "inititialPos": 0,
                            "middlePos": 3, "finalPos": 6, "timeToMove": 4, "startDelay": 1,
                            "middleWaitDelay": 2, "easeEffect": "linear" } ] } ] } ] })");
    SceneObject* t = obj("/Root/T");
    expectTimeline(
        {{0.95, 9},     // waits startDelay
         {1.05, 0},     // placed at inititialPos at once
         {1.95, 0},     // waits startDelay again
         {2.5, 0.375f}, // left at 2 s: 3 units in 4 s
         {4.0, 1.5f},
         {6.05, 3},    // at middlePos at 6 s
         {7.95, 3},    // waits middleWaitDelay
         {8.5, 3.75f}, // left at 8 s: 3 units in 2 s
         {9.9, 5.85f},
         {10.05, 0}, // reached 6 at 10 s and jumped back
         {12.95, 0}, // 2 s wait, then the cycle with its delays
         {13.95, 0},
         {14.5, 0.375f},
         {16.0, 1.5f},
         {18.05, 3}},
        [&] { return t->localPosition().y; }, 0.1f, "local y");
    EXPECT_EQ(t->localPosition().x, 4) << "other coordinates kept, also through the jump";
    EXPECT_EQ(t->localPosition().z, 7);
}

TEST_F(MoveTargetTest, ZIgnoresPassModeAndDelaysOnlyTheOutwardLeg) {
    build(R"({ "objects": [ { "name": "T", "position": [0, 0, 2],
          "components": [ { "type": "MoveTarget", "axis": "Z", "passOver": true, "middlePos": 3,
                            "middleWaitDelay": 2, "startDelay": 1, "easeEffect": "linear" } ] } ] })");
    SceneObject* t = obj("/T");
    expectTimeline(
        {{2.5, 1}, // 2 → 0 over 5 s, no delay
         {5.05, 0},
         {5.95, 0}, // startDelay before the outward leg
         {8.5, 3},  // passes middlePos without stopping
         {9.0, 3.6f},
         {11.05, 6}, // at finalPos, then straight back
         {13.5, 3},
         {16.05, 0},
         {16.95, 0},
         {19.5, 3}},
        [&] { return t->localPosition().z; }, 0.08f, "z");
}

TEST_F(MoveTargetTest, TargetOtherThanItsObjectAndNoStartWhileInactive) {
    build(R"({ "objects": [
        { "name": "Mover", "position": [0, 5, 0], "components": [ { "type": "MoveTarget", "target": "/Board",
              "timeToMove": 1, "inititialPos": 2, "finalPos": 4, "easeEffect": "linear" } ] },
        { "name": "Board", "position": [0, 0, 0] } ] })");
    SceneObject* board = obj("/Board");
    expectTimeline(
        {{0.5, 1}, {1.0, 2}, {1.5, 3}, {2.0, 4}}, [&] { return board->localPosition().x; }, 0.07f, "board x");
    EXPECT_EQ(obj("/Mover")->localPosition().x, 0) << "the component's own object stays";

    // Calling the first step on an inactive object does nothing.
    auto* mt = obj("/Mover")->getComponent<MoveTarget>();
    runTo(2.95);
    obj("/Mover")->setActive(false);
    tween::stop(board);
    const float x = board->localPosition().x;
    mt->MoveToInitPos();
    runTo(5);
    EXPECT_EQ(board->localPosition().x, x);
    EXPECT_EQ(e.tweens().countFor(board), 0);
}

} // namespace
