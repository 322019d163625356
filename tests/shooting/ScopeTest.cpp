// Scope and fire through the real input path: touch pad press, hold, release.
#include "ShootFixture.h"

#include "play/HelpController.h"

using namespace ls;
using namespace shoottest;

namespace {

TEST_F(ShootTest, QuickReleaseLowersTheGunWithoutZoomOrShot) {
    build({});
    SceneObject& holder = *find("/Player/Holder");
    const Vec3 rest = holder.localPosition();
    down();
    float minFov = fov();
    for (int i = 0; i < 20; ++i) { // 0.33 s
        frame();
        minFov = std::min(minFov, fov());
    }
    const float raisedZ = holder.localPosition().z;
    EXPECT_LT(raisedZ, rest.z - 0.05f) << "the rise had begun";
    up();
    for (int i = 0; i < 60; ++i) {
        frame();
        minFov = std::min(minFov, fov());
    }
    EXPECT_NEAR(holder.localPosition().x, rest.x, 1e-4f) << "lowered back to the rest pose";
    EXPECT_NEAR(holder.localPosition().z, rest.z, 1e-4f);
    EXPECT_NEAR(glm::length(holder.localEulerAngles()), 0.0f, 1e-3f);
    EXPECT_TRUE(events("shot").empty());
    EXPECT_EQ(gm().currentBullets, 5);
    EXPECT_FLOAT_EQ(minFov, 60.0f) << "the zoom never starts";
    EXPECT_FALSE(gc().isZoom);
    EXPECT_FALSE(gc().isReadyToShoot);
    EXPECT_FALSE(active("/Canvas/CrossHair"));
}

TEST_F(ShootTest, HoldZoomsToFortyInPointFourSecondsAndTheReleaseFiresOnTheNextFrame) {
    build({});
    down();
    run(0.4); // the rise
    ASSERT_TRUE(gc().isReadyToShoot);
    EXPECT_GE(fov(), 58.0f) << "the zoom starts when the rise ends";
    run(0.2);
    EXPECT_NEAR(fov(), 50.0f, 1.0f) << "50 degrees per second";
    run(0.22);
    EXPECT_FLOAT_EQ(fov(), 40.0f);
    run(0.5);
    EXPECT_FLOAT_EQ(fov(), 40.0f) << "held at cameraFOV";

    up();
    const int64_t releaseFrame = engine.time().frameCount;
    EXPECT_FLOAT_EQ(fov(), 60.0f) << "snaps back at the release";
    EXPECT_TRUE(events("shot").empty());
    frame();
    const auto shots = events("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].frame, releaseFrame + 1);
    EXPECT_EQ(shots[0].num("bullets"), 4);
    EXPECT_EQ(shots[0].num("weapon"), 0);
    EXPECT_EQ(gm().currentBullets, 4);
    run(1);
    EXPECT_EQ(events("shot").size(), 1u) << "one shot per release";
}

TEST_F(ShootTest, LensWeaponSwapsModelForLensViewExactlyWhileReady) {
    build({.gun = 0});
    ASSERT_TRUE(active("/Player/Holder/Rifle"));
    down();
    for (int i = 0; i < 60; ++i) {
        frame();
        EXPECT_EQ(active("/Canvas/LensView"), gc().isReadyToShoot) << i;
        EXPECT_EQ(active("/Player/Holder/Rifle"), !gc().isReadyToShoot) << i;
    }
    EXPECT_TRUE(gc().isReadyToShoot);
    EXPECT_FALSE(active("/Canvas/CrossHair")) << "the lens view carries its own reticle";
    up();
    EXPECT_FALSE(active("/Canvas/LensView"));
    EXPECT_TRUE(active("/Player/Holder/Rifle"));
    EXPECT_FALSE(active("/Canvas/CrossHair")) << "a lens weapon hides the cross-hair at the release";
}

// Without a lens the cross-hair outlives the release by one frame, since the shot comes in the
// next frame and the gun hides it then. The arrow on the string disappears at the release already.
TEST_F(ShootTest, CrossHairOfAWeaponWithoutLensStaysUntilTheGunFires) {
    build({.gun = 1});
    ASSERT_TRUE(active("/Player/Holder/Bow"));
    EXPECT_FALSE(active("/Player/Holder/Bow/ArrowOnString"));
    down();
    EXPECT_TRUE(active("/Player/Holder/Bow/ArrowOnString")) << "the rise shows the arrow";
    run(0.6);
    EXPECT_TRUE(active("/Canvas/CrossHair"));
    EXPECT_FALSE(active("/Canvas/LensView"));
    up();
    EXPECT_TRUE(active("/Canvas/CrossHair")) << "still shown in the release frame";
    EXPECT_FALSE(active("/Player/Holder/Bow/ArrowOnString"));
    frame();
    EXPECT_EQ(events("shot").size(), 1u);
    EXPECT_FALSE(active("/Canvas/CrossHair")) << "the gun hides it when it fires";
}

TEST_F(ShootTest, EveryTouchVibratesUnlessVibrationIsOff) {
    build({});
    tap();
    run(0.5);
    gm().vibrateValue = 35;
    tap();
    run(0.5);
    // The setting is inverted: a stored 1 turns vibration off. The third tap therefore adds no
    // event and the count stays at 2.
    engine.prefs().setInt("isVibration", 1);
    tap();
    run(0.5);
    const auto v = events("vibrate");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].num("ms"), 20);
    EXPECT_EQ(v[1].num("ms"), 35);
}

TEST_F(ShootTest, ShotVibratesTenMoreThanATouch) {
    build({});
    // The press vibrates first with the default 20 ms, then the shot with 20 + 10 = 30 ms.
    holdAndRelease(0.6);
    const auto v = events("vibrate");
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[0].num("ms"), 20);
    EXPECT_EQ(v[1].num("ms"), 30);
}

TEST_F(ShootTest, HintAdvancesOnTouchAndStaysHiddenAfterTheFirstShot) {
    build({});
    find("/Canvas/Help")->setActive(true);
    // The hint depends on the stored index, so the test first makes sure it starts from 0.
    ASSERT_EQ(HelpController::helpIndex.get(), 0);
    const Text& text = *find("/Canvas/Help/Text")->getComponent<Text>();
    EXPECT_EQ(text.text, "Tap and hold to aim.");
    // A short tap moves the hint on to its second text and stores index 1, although no shot is
    // fired.
    tap();
    run(1.1);
    EXPECT_EQ(text.text, "Release to shoot.");
    EXPECT_EQ(HelpController::helpIndex.get(), 1);
    EXPECT_TRUE(active("/Canvas/Help")) << "a touch without a shot leaves the panel";
    holdAndRelease(0.6);
    EXPECT_FALSE(active("/Canvas/Help"));
    run(4);
    // A second shot must not bring the panel back.
    holdAndRelease(0.6);
    EXPECT_FALSE(active("/Canvas/Help"));
}

TEST_F(ShootTest, ResetLowersAReadyGunWithoutFiring) {
    build({});
    down();
    run(0.6);
    ASSERT_TRUE(gc().isReadyToShoot);
    // Called while the touch is still held: it clears the ready state and undoes the zoom, so the
    // release that follows has nothing to fire.
    gc().reset();
    EXPECT_FALSE(gc().isReadyToShoot);
    EXPECT_FALSE(gc().isShoot);
    EXPECT_FLOAT_EQ(fov(), 60.0f);
    up();
    run(0.5);
    EXPECT_TRUE(events("shot").empty());
}

} // namespace
