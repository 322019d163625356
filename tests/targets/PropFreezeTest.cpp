// Collecting the level's props, freezing them for a shot and releasing them.
#include "Fixture.h"

#include "targets/BoxMover.h"
#include "targets/MoveTarget.h"
#include "targets/PropFreeze.h"
#include "targets/RandomFall.h"
#include "targets/RotateObject.h"

#include <ls/Math.h>

using namespace ls;
using namespace targetstest;

namespace {

// collectProps fills these lists and pauseProps and resumeProps work on them, so a test must
// collect before it freezes. The Refs read as false once the prop behind them is destroyed.
class PropFreezeTest : public TargetsFixture {
protected:
    std::vector<Ref<RotateObject>> rotateobject;
    std::vector<Ref<MoveTarget>> movetarget;
    std::vector<Ref<RandomFall>> randomfall;
    std::vector<Ref<BoxMover>> boxmover;
};

TEST_F(PropFreezeTest, CollectedPropsFreezeAndReleaseLaterOnesKeepMoving) {
    build(R"({ "objects": [
        { "name": "Spinner", "components": [ { "type": "RotateObject", "speed": 2 } ] },
        { "name": "Swing", "components": [ { "type": "RotateObject", "r_type": "Pendulum", "target": "./Arm",
                                              "pendulum_dist": 30, "pendumum_time": 4 } ],
          "children": [ { "name": "Arm" } ] },
        { "name": "Slider", "position": [5, 0, 0], "components": [ { "type": "MoveTarget", "easeEffect": "linear" } ] },
        { "name": "Off", "active": false, "components": [ { "type": "MoveTarget" } ] },
        { "name": "Pot", "components": [ { "type": "RandomFall", "myParent": ".", "tweenTime": 2,
                                            "easetype_Back": "linear" } ] },
        { "name": "Jar", "components": [ { "type": "RandomFall", "myParent": "./Pivot", "tweenTime": 2,
                                            "easetype_Back": "linear" } ],
          "children": [ { "name": "Pivot" } ] },
        { "name": "Cart", "components": [ { "type": "BoxCollider", "isTrigger": true },
                                           { "type": "BoxMover", "target": ".", "box": ["/W0"] } ] },
        { "name": "W0", "position": [0, 0, 10], "components": [ { "type": "BoxCollider" } ] } ] })");
    e.frame(1.0 / 60);
    collectProps(e, rotateobject, movetarget, randomfall, boxmover);
    EXPECT_EQ(rotateobject.size(), 2u);
    ASSERT_EQ(movetarget.size(), 1u) << "the inactive one is left out";
    EXPECT_EQ(movetarget[0]->object().name(), "Slider");
    EXPECT_EQ(randomfall.size(), 2u);
    EXPECT_EQ(boxmover.size(), 1u);

    // Created after the collection: not frozen.
    runTo(1);
    SceneObject* late = e.createObject("Late");
    auto& lateMove = late->addComponent<MoveTarget>();
    lateMove.inititialPos = 4;
    lateMove.easeEffect = EaseType::linear;

    // What each prop's motion shows.
    struct Probe {
        const char* name;
        std::function<float()> value;
        bool frozen;
    };
    const Probe probes[] = {
        {"spin", [&] { return obj("/Spinner")->localEulerAngles().z; }, true},
        {"pendulum", [&] { return deltaAngle(0, obj("/Swing/Arm")->localEulerAngles().z); }, true},
        {"moving target", [&] { return obj("/Slider")->localPosition().x; }, true},
        {"falling prop", [&] { return obj("/Pot")->eulerAngles().x; }, true},
        // Freezing acts on the falling prop's own object; a separate pivot falls on.
        {"falling prop's pivot", [&] { return obj("/Jar/Pivot")->eulerAngles().x; }, false},
        {"waypoint mover", [&] { return obj("/Cart")->position().z; }, true},
        {"prop created later", [&] { return late->localPosition().x; }, false},
    };
    runTo(2.5); // everything is mid-way: the falls (1 s to 3 s), the cart's first leg (from 2 s)
    std::vector<float> before;
    for (const Probe& p : probes) before.push_back(p.value());
    pauseProps(rotateobject, movetarget, randomfall, boxmover);
    for (const auto& r : rotateobject) EXPECT_TRUE(r->isPause);
    runTo(3.5);
    for (size_t i = 0; i < std::size(probes); ++i) {
        if (probes[i].frozen) EXPECT_EQ(probes[i].value(), before[i]) << probes[i].name << " frozen";
        else EXPECT_NE(probes[i].value(), before[i]) << probes[i].name << " moves on";
        before[i] = probes[i].value();
    }
    resumeProps(rotateobject, movetarget, randomfall, boxmover);
    for (const auto& r : rotateobject) EXPECT_FALSE(r->isPause);
    runTo(4);
    for (size_t i = 0; i < std::size(probes); ++i) {
        if (probes[i].frozen) {
            EXPECT_NE(probes[i].value(), before[i]) << probes[i].name << " released";
        }
    }
    // The frozen second shifted the slider's leg by a second: 5 → 0 over 5 s, 3 s of it run.
    EXPECT_NEAR(obj("/Slider")->localPosition().x, 2, 0.05f);
}

// Collects before the first frame, when neither prop has a target, and destroys one of them
// between pause and resume. The calls have to get through both cases without a crash.
TEST_F(PropFreezeTest, DestroyedPropsAndEmptyTargetsAreSkipped) {
    build(R"({ "objects": [
        { "name": "Cart", "components": [ { "type": "BoxMover" } ] },
        { "name": "Slider", "components": [ { "type": "MoveTarget" } ] } ] })");
    collectProps(e, rotateobject, movetarget, randomfall, boxmover);
    ASSERT_EQ(boxmover.size(), 1u);
    ASSERT_EQ(movetarget.size(), 1u);
    EXPECT_FALSE(movetarget[0]->target) << "not started yet: no target";
    pauseProps(rotateobject, movetarget, randomfall, boxmover);
    e.destroy(obj("/Slider"));
    // After this frame the slider is gone, but its entry stays in the list as an empty Ref, which
    // resumeProps then meets.
    e.frame(1.0 / 60);
    EXPECT_FALSE(movetarget[0]);
    resumeProps(rotateobject, movetarget, randomfall, boxmover);
    collectProps(e, rotateobject, movetarget, randomfall, boxmover);
    EXPECT_TRUE(movetarget.empty()) << "the lists are replaced";
}

} // namespace
