// The motion recipes of the content notes, on the real templates: each component added to an
// instance root (or to a group, for rows and waypoint circuits) moves the kind as written.
#include "KindsFixture.h"

#include "targets/BoxMover.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace ls;
using namespace kindstest;

namespace {

// Builds one small scene per table row, runs it on virtual time and compares a single number of
// one object with the values expected at given moments. The parameterised test takes the scene
// JSON, the path, the probe and the samples from its MotionCase, so a new recipe needs only a new
// row. Angles pass through wrap, which folds them into -180 to 180 degrees. The waypoint circuit
// has to be followed over many frames and then shot at, so it has its own test.
float wrap(float deg) { return std::remainder(deg, 360.0f); }

struct Sample {
    double t; // seconds of virtual time since the scene was built
    float expected;
};

struct MotionCase {
    std::string label;
    std::string objects; // level children
    std::string path;    // the object probed, below the level root
    std::function<float(SceneObject&)> probe;
    std::vector<Sample> samples;
    // In the probe's own unit, and wide enough for a few frames of lag: HumanSlides moves 3 units
    // a second, 0.05 per frame, so its 0.15 allows about three frames.
    float tolerance;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MotionCase; without it a failure prints the parameter as raw bytes.
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.label; }

float localX(SceneObject& o) { return o.localPosition().x; }
float localY(SceneObject& o) { return o.localPosition().y; }
float localZ(SceneObject& o) { return o.localPosition().z; }
// A turn below zero may be read as 335 degrees; wrap makes that -25, which can be compared with
// signed expected values.
float angleX(SceneObject& o) { return wrap(o.localEulerAngles().x); }
float angleZ(SceneObject& o) { return wrap(o.localEulerAngles().z); }
float scaleX(SceneObject& o) { return o.localScale().x; }

class Motion : public KindsTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(Motion, RecipeMovesTheKind) {
    const MotionCase& c = GetParam();
    build(c.objects);
    SceneObject* o = find("/Levels/Level_1/" + c.path);
    ASSERT_NE(o, nullptr);
    const double t0 = engine.time().realTime;
    for (const Sample& s : c.samples) {
        // The wait is counted from t0, not from the previous sample, so the part of a frame by
        // which one wait overshoots does not add up over the row.
        run(t0 + s.t - engine.time().realTime);
        EXPECT_NEAR(c.probe(*o), s.expected, c.tolerance) << "at " << s.t << " s";
    }
    // front() is evaluated only when the check fails, so an empty list is not read.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, Motion,
    ::testing::Values(
        MotionCase{"HumanSlides",
                   R"({ "template": "HumanTarget", "name": "K", "position": [-3, 0, 20], "components": [ { "type": "MoveTarget",
                        "axis": "X", "inititialPos": -3, "finalPos": 3, "timeToMove": 2, "easeEffect": "linear" } ] })",
                   "K",
                   localX,
                   {{1.0, 0}, {2.0, 3}, {3.0, 0}, {4.0, -3}},
                   0.15f},
        MotionCase{"BoardPassesWithAStop",
                   R"({ "template": "TargetBoard", "name": "K", "position": [5, 0, 20], "components": [ { "type": "MoveTarget",
                        "axis": "X", "passOver": true, "inititialPos": -8, "middlePos": 0, "finalPos": 8, "timeToMove": 2,
                        "startDelay": 0.5, "middleWaitDelay": 1, "easeEffect": "linear" } ] })",
                   "K",
                   localX,
                   {{0.7, -8}, {2.0, -4}, {3.5, 0}, {4.5, 4}},
                   0.15f},
        MotionCase{
            "BoardSpins",
            R"({ "template": "TargetBoard", "name": "K", "position": [0, 0, 20], "components": [ { "type": "RotateObject", "axis": "Z", "speed": 2 } ] })",
            "K",
            angleZ,
            {{0.5, 60}, {1.0, 120}},
            4},
        MotionCase{
            "BottleSwings",
            R"({ "template": "Prop_Swing", "name": "K", "position": [0, 4.5, 20], "children": [ { "template": "Bottle", "position": [0, -2.6, 0] } ] })",
            "K",
            angleZ,
            {{0.05, -25}, {0.8, 0}, {1.65, 25}, {3.25, -25}},
            2},
        MotionCase{
            "BalloonPulses",
            R"({ "template": "Balloon", "name": "K", "position": [0, 0, 20], "components": [ { "type": "PingPong", "x": 1.2, "y": 1.2, "time": 0.6, "startAfter": 1 } ] })",
            "K",
            scaleX,
            {{0.9, 1}, {1.65, 1.2f}, {2.25, 1}},
            0.03f},
        MotionCase{
            "BreakBoardFallsAndStands",
            R"({ "template": "BreakBoard", "name": "K", "position": [0, 0, 20], "components": [ { "type": "RandomFall", "myParent": ".",
                        "axis": "X", "angle": 90, "fallTime": 2, "easetype_Back": "linear", "easetype_Front": "linear" } ] })",
            "K",
            angleX,
            {{0.9, 0}, {1.6, 90}, {5.0, 90}, {6.1, 0}},
            2},
        MotionCase{
            "DroneFliesInAndHovers",
            R"({ "template": "Drone", "name": "K", "position": [0, 4.5, 40], "components": [ { "type": "Drone", "initPos": 22 } ] })",
            "K",
            localZ,
            {{0.5, 31}, {1.1, 22}},
            0.5f},
        MotionCase{
            "DroneHoverHeight",
            R"({ "template": "Drone", "name": "K", "position": [0, 4.5, 40], "components": [ { "type": "Drone", "initPos": 22 } ] })",
            "K",
            localY,
            {{1.0, 4.5f}, {3.05, 5.5f}, {5.05, 4.5f}},
            0.05f},
        MotionCase{
            "RowBobsInTurn",
            R"({ "name": "Row", "position": [0, 1, 20], "components": [ { "type": "MoveParallel", "axis": "Y", "moveTo": 1, "time": 0.5,
                        "easetype": "linear", "buttons": ["./A", "./B", "./C"] } ],
                        "children": [ { "template": "Apple", "name": "A", "position": [-1, 0, 0] }, { "template": "Apple", "name": "B", "position": [0, 0, 0] },
                                      { "template": "Apple", "name": "C", "position": [1, 0, 0] } ] })",
            "Row/C",
            localY,
            {{0.6, 0}, {1.1, 1}, {1.6, 0}},
            0.07f}),
    [](const ::testing::TestParamInfo<MotionCase>& i) { return i.param.label; });

// The waypoint circuit: a carrier with a trigger and the mover, a kind lifted clear of the
// invisible waypoints, which a shot never strikes.
TEST_F(KindsTest, WaypointCarrierCirclesItsWaypointsAndTheWaypointsAreNeverStruck) {
    // The waypoints hang under Path, beside the carrier, so they do not travel with it. Line
    // stands at x 0, y 1.65, on the shot line and nearer than the wall at z 30, so the later shot
    // has to get past it.
    build(R"({ "name": "Carrier", "position": [0, 0.5, 20],
                 "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.3 },
                                 { "type": "BoxMover", "target": ".", "time": 1, "box": ["/Levels/Level_1/Path/W0", "/Levels/Level_1/Path/W1"] } ],
                 "children": [ { "template": "Balloon", "position": [0, 0.5, 0] } ] },
             { "name": "Path", "children": [ { "template": "Prop_Waypoint", "name": "W0", "position": [-4, 0.5, 20] },
                                             { "template": "Prop_Waypoint", "name": "W1", "position": [4, 0.5, 20] },
                                             { "template": "Prop_Waypoint", "name": "Line", "position": [0, 1.65, 10] } ] },
             { "template": "Backdrop", "name": "Wall", "position": [0, 3, 30] })");
    SceneObject* carrier = find("/Levels/Level_1/Carrier");
    ASSERT_NE(carrier, nullptr);
    float lo = 0, hi = 0;
    std::vector<int> legs;
    const double t0 = engine.time().realTime;
    while (engine.time().realTime < t0 + 8) {
        frame();
        lo = std::min(lo, carrier->position().x);
        hi = std::max(hi, carrier->position().x);
        const int leg = carrier->getComponent<BoxMover>()->legIndex();
        // Stores a leg only when it differs from the last one, so frames that read 0, 0, 1, 1, 0
        // leave 0, 1, 0.
        if (legs.empty() || legs.back() != leg) legs.push_back(leg);
    }
    // The waypoints are at -4 and 4; the bounds of 3 ask the carrier to come near them, not to
    // reach their centres.
    EXPECT_LT(lo, -3.0f);
    EXPECT_GT(hi, 3.0f);
    // Compares at most five legs; the min keeps the range inside the vector when fewer were seen,
    // and the comparison then fails in the normal way.
    EXPECT_EQ(std::vector<int>(legs.begin(), legs.begin() + std::min<size_t>(legs.size(), 5)), (std::vector<int>{0, 1, 0, 1, 0}));
    for (const char* w : {"W0", "W1"}) {
        const Vec3 p = find(std::string("/Levels/Level_1/Path/") + w)->position();
        EXPECT_NEAR(std::fabs(p.x), 4, 1e-3f) << w << " stays put";
        EXPECT_NEAR(p.y, 0.5f, 1e-3f) << w << " stays put";
    }

    // A waypoint on the shot line is passed through; the wall behind books the miss.
    shoot();
    ASSERT_EQ(hits().size(), 1u);
    EXPECT_EQ(hits()[0].num("point"), 0);
}

} // namespace
