// The human target's tip-back and stand-up across slow motion, and the drone's arrival, hover
// and retreats.
#include "Fixture.h"

#include "targets/Drone.h"
#include "targets/HumanTarget.h"

#include <ls/Math.h>

using namespace ls;
using namespace targetstest;

namespace {

class HumanTargetTest : public TargetsFixture {};

// Signed world x angle of the pivot, in (-180, 180].
float tilt(SceneObject* o) { return deltaAngle(0, o->eulerAngles().x); }

TEST_F(HumanTargetTest, HitInSlowMotionTipsAtNormalSpeedAndStandsUpHalfASecondOfGameTimeLater) {
    build(R"({ "objects": [ { "name": "Man", "rotation": [0, 180, 0],
        "components": [ { "type": "HumanTarget", "myParent": "./Pivot", "easetype_Back": "linear",
                          "easetype_Front": "linear" } ],
        "children": [ { "name": "Pivot" } ] } ] })");
    SceneObject* pivot = obj("/Man/Pivot");
    auto* human = obj("/Man")->getComponent<HumanTarget>();
    e.frame(1.0 / 60);
    e.time().setTimeScale(0.1f);
    const double hit = e.time().realTime;
    human->TweenBack();
    // Real seconds after the hit; the scale goes back to 1 at +1 s, 0.1 s of game time in, so
    // the stand-up begins 0.4 real seconds later, at +1.4 s, and lasts 4 s.
    expectTimeline(
        {{hit + 0.25, -45}, {hit + 0.5, -90}, {hit + 1.0, -90}}, [&] { return tilt(pivot); }, 1.0f, "tilt");
    e.time().setTimeScale(1);
    expectTimeline(
        {{hit + 1.35, -90}, {hit + 2.4, -67.5f}, {hit + 3.4, -45}, {hit + 5.45, 0}}, [&] { return tilt(pivot); }, 1.0f, "tilt");
    EXPECT_NEAR(deltaAngle(180, pivot->eulerAngles().y), 0, 0.5f) << "the facing is kept";
    EXPECT_EQ(e.tweens().countFor(pivot), 0);
}

class DroneTest : public TargetsFixture {};

TEST_F(DroneTest, ArrivesHoversAndRetreatsAtMostTwice) {
    build(R"({ "objects": [ { "name": "Drone", "position": [0, 2, 30], "rotation": [0, 180, 0],
        "components": [ { "type": "Drone", "initPos": 10 } ] } ] })");
    SceneObject* d = obj("/Drone");
    auto* drone = d->getComponent<Drone>();
    // Arrival: z 30 → 10 and pitch -35 → 0 in 1 s; then the hover, y 2 → 5.5 → 2 every 4 s.
    runTo(0.5);
    EXPECT_NEAR(d->localPosition().z, 20, 0.2f);
    EXPECT_NEAR(deltaAngle(0, d->localEulerAngles().x), -17.5f, 0.5f);
    EXPECT_NEAR(deltaAngle(180, d->eulerAngles().y), 0, 0.5f) << "heading kept while pitched";
    expectTimeline(
        {{1.0, 2}, {2.0, 3.75f}, {3.0, 5.5f}, {4.0, 3.75f}, {5.0, 2}}, [&] { return d->localPosition().y; }, 0.06f, "hover y");
    EXPECT_NEAR(d->localPosition().z, 10, 1e-4);
    EXPECT_NEAR(deltaAngle(0, d->localEulerAngles().x), 0, 0.01f);

    // Retreats run on real time: half a real second even in slow motion.
    e.time().setTimeScale(0.1f);
    struct Shot {
        float z;
        int index;
    };
    const Shot shots[] = {{17, 1}, {24, 2}, {24, 2}};
    double t = e.time().realTime;
    for (const Shot& s : shots) {
        drone->MovePos();
        runTo(t + 0.25);
        const float y = d->localPosition().y;
        runTo(t + 0.55);
        EXPECT_NEAR(d->localPosition().z, s.z, 1e-3) << "retreat " << s.index;
        EXPECT_EQ(drone->_posIndex, s.index);
        EXPECT_NEAR(drone->_pos, s.z, 1e-3);
        // The hover is back afterwards.
        runTo(t + 2.5);
        EXPECT_NE(d->localPosition().y, y) << "hovering after retreat " << s.index;
        t = e.time().realTime;
    }
}

} // namespace
