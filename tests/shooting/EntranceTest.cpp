// The entrance at level start: the cycle of moves, the touch pad at half time, the hint at the end.
#include "ShootFixture.h"

#include "shooting/GunAnimation.h"

using namespace ls;
using namespace shoottest;

namespace {

// Needs a built scene, since the player and its lens camera are looked up by path. The four
// entries of str are the axes of the move cycle, with x used twice.
GunAnimation& addEntrance(Engine& engine) {
    SceneObject* o = engine.createObject("Entrance");
    auto& anim = o->addComponent<GunAnimation>();
    anim.mainCam = engine.find("/Player")->getComponent<Camera>();
    anim.weaponCam = engine.find("/Player/LensCam");
    anim.str = {"x", "y", "z", "x"};
    return anim;
}

TEST_F(ShootTest, CameraMoveIndexCyclesWithTheFourthMoveReversed) {
    build({});
    struct Step {
        const char* axis;
        float from;
        int stored;
    };
    const std::vector<Step> steps = {{"x", 5, 1}, {"y", 5, 2}, {"z", 5, 3}, {"x", -5, 0}, {"x", 5, 1}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        GunAnimation& anim = addEntrance(engine);
        frame(); // start
        EXPECT_EQ(anim.posStr, steps[i].axis);
        EXPECT_FLOAT_EQ(anim.moveFrom, steps[i].from);
        EXPECT_EQ(engine.prefs().getInt("CameraMoveIndex", 0), steps[i].stored);
        run(3.2);
        engine.destroy(&anim.object());
        frame();
    }
}

TEST_F(ShootTest, TouchPadAtHalfTimeHintAtTheEnd) {
    build({});
    // Hidden beforehand so that its later appearance can be put down to the entrance.
    find("/Canvas/TouchPad")->setActive(false);
    SceneObject& view = *find("/Player");
    // Taken before the entrance starts, because its first frame already shifts the view by
    // moveFrom.
    const Vec3 rest = view.localPosition();
    GunAnimation& anim = addEntrance(engine);
    frame();
    EXPECT_NEAR(anim.mainCam->fieldOfView, 35.0f + 25.0f / 60.0f, 1e-3f) << "narrowed to 35, then relaxing by the frame time";
    EXPECT_NEAR(view.localPosition().x, rest.x + 5, 0.01f) << "starts moveFrom away";
    // The waits bracket the two moments: about 1.45 and 1.55 s around half time, then 2.95 and
    // 3.05 s around the end.
    run(1.45);
    EXPECT_FALSE(active("/Canvas/TouchPad"));
    EXPECT_FALSE(active("/Canvas/Help"));
    run(0.1);
    EXPECT_TRUE(active("/Canvas/TouchPad"));
    run(1.4);
    EXPECT_FALSE(active("/Canvas/Help"));
    EXPECT_FALSE(anim.doneAnim);
    EXPECT_GT(anim.mainCam->fieldOfView, 35.0f);
    run(0.1);
    EXPECT_TRUE(anim.doneAnim);
    EXPECT_TRUE(active("/Canvas/Help")) << "helpIndex 0 shows the hint";
    EXPECT_NEAR(view.localPosition().x, rest.x, 1e-4f);
    const float relaxed = anim.mainCam->fieldOfView;
    run(1);
    EXPECT_FLOAT_EQ(anim.mainCam->fieldOfView, relaxed) << "the field of view stays where the entrance left it";
}

TEST_F(ShootTest, HintNeverShownOnceHelpIndexIsOne) {
    // Stored before the scene is built, so the entrance finds the hint already used up. The 3.5 s
    // run goes past the moment where it would appear.
    engine.prefs().setInt("helpIndex", 1);
    build({});
    addEntrance(engine);
    run(3.5);
    EXPECT_FALSE(active("/Canvas/Help"));
}

TEST_F(ShootTest, BowShowsItsModelIconAndLensSettings) {
    // Gun 1 is the bow. Its model and icon must replace those of gun 0, and the lens camera and
    // lens view take this weapon's own field of view and scale.
    build({.gun = 1});
    EXPECT_TRUE(active("/Player/Holder/Bow"));
    EXPECT_FALSE(active("/Player/Holder/Rifle"));
    EXPECT_TRUE(active("/Canvas/Icon1"));
    EXPECT_FALSE(active("/Canvas/Icon0"));
    EXPECT_FLOAT_EQ(find("/Player/LensCam")->getComponent<Camera>()->fieldOfView, 30.0f);
    EXPECT_FLOAT_EQ(find("/Canvas/LensView")->localScale().x, 0.5f);
}

} // namespace
