// The controller freezes every moving prop it collected at level start and lets them go again;
// a prop made after level start is not frozen.
#include "PlayFixture.h"

#include "targets/MoveTarget.h"
#include "targets/RotateObject.h"
#include "targets/TargetComponents.h"

using namespace ls;
using namespace playtest;

namespace {

class FreezeTest : public PlayTest {};

TEST_F(FreezeTest, PauseAndResumeActOnThePropsCollectedAtLevelStart) {
    registerTargetComponents();
    TestLevel l;
    build(controllerScene({l}, "\"currentLevelNumber\": 1"));
    auto makeMover = [&](const std::string& name) {
        SceneObject* o = engine.createObject(name);
        o->addComponent(std::string("MoveTarget"));
        return o;
    };
    SceneObject* early = makeMover("Early");
    SceneObject* spinner = engine.createObject("Spinner");
    auto* spin = static_cast<RotateObject*>(spinner->addComponent(std::string("RotateObject")));
    ASSERT_NE(spin, nullptr);
    spin->speed = 2;
    run(1.0);
    ASSERT_EQ(controller().movetarget.size(), 1u);
    ASSERT_EQ(controller().rotateobject.size(), 1u);
    SceneObject* late = makeMover("Late");
    run(1.0);

    controller().PauseAllTweenings();
    EXPECT_TRUE(spin->isPause);
    const float earlyX = early->localPosition().x, lateX = late->localPosition().x;
    const Quat spinRot = spinner->localRotation();
    run(1.0);
    EXPECT_EQ(early->localPosition().x, earlyX) << "collected at level start: frozen";
    EXPECT_NE(late->localPosition().x, lateX) << "made after level start: not frozen";
    EXPECT_EQ(spinner->localRotation(), spinRot);

    controller().ResumeAllTweenings();
    EXPECT_FALSE(spin->isPause);
    run(0.5);
    EXPECT_NE(early->localPosition().x, earlyX) << "moving again";
    EXPECT_NE(spinner->localRotation(), spinRot) << "spinning again";
}

} // namespace
