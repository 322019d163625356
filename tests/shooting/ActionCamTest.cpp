// The action camera: preset choice, the bullet-follow placements, slow motion and hand-back.
#include "ShootFixture.h"

#include <cstdio>
#include <set>
#include <typeindex>

using namespace ls;
using namespace shoottest;

namespace {

TEST_F(ShootTest, PresetIndexFixesOrRandomises) {
    struct Case {
        int index;
        bool varies;
        int fixed;
    };
    for (const Case& c : std::vector<Case>{{-1, true, -1}, {2, false, 2}, {7, true, -1}}) {
        SCOPED_TRACE(c.index);
        build({.presetIndex = c.index});
        AS_ActionCamera& cam = actionCam();
        std::set<AS_ActionPreset*> seen;
        trace().clearRecorded();
        for (int i = 0; i < 40; ++i) seen.insert(cam.GetPresets());
        if (c.varies) EXPECT_GE(seen.size(), 2u);
        else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(*seen.begin(), cam.ActionPresets[static_cast<size_t>(c.fixed)].get());
        }
        const auto chosen = events("camera_preset");
        ASSERT_EQ(chosen.size(), 40u) << "every choice is traced";
        for (const auto& e : chosen) {
            const AS_ActionPreset* p = cam.ActionPresets.at(static_cast<size_t>(e.num("index"))).get();
            EXPECT_EQ(e.str("object"), p->object().path());
            EXPECT_EQ(e.str("type"), registry().find(std::type_index(typeid(*p)))->name);
        }
        engine.destroy(find("/ActionRig"));
        frame();
    }
}

// With an empty list GetPresets returns null, so callers must be ready to go without a preset.
TEST_F(ShootTest, NoPresetsMeansNoCameraEffect) {
    build({});
    actionCam().ActionPresets.clear();
    EXPECT_EQ(actionCam().GetPresets(), nullptr);
}

// The preset keeps its place in the cycle between bullets: a new bullet is made per round, yet the
// side offset moves on through -3, 0, 3 and wraps to -3.
TEST_F(ShootTest, BulletFollowCyclesTheBulletAxisOffsets) {
    build({.levelChildren = hitterBox("Board", "target", 10, 60)});
    AS_ActionCamera& cam = actionCam();
    auto& preset = *static_cast<AP_BulletFollowPreset*>(cam.ActionPresets[0].get());
    AS_BulletHiter& board = *find("/Levels/Level_1/Board")->getComponent<AS_BulletHiter>();
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        SceneObject* b = engine.createObject("Probe");
        b->setPosition(Vec3(1, 2, 3));
        AS_Bullet& bullet = b->addComponent<AS_Bullet>();
        // Preset 0 has to be the one this bullet picked, or the calls below would test a preset
        // the bullet does not use.
        ASSERT_EQ(bullet.actionPreset.get(), &preset);
        preset.FirstDetected(bullet, board, Vec3(0, 1.6f, 59.9f));
        // The bullet stands at x = 1, so subtracting 1 leaves the bare side offset. Its z is 3,
        // and the expected camera z of 9 puts the camera 6 units further along.
        xs.push_back(cam.object().position().x - 1);
        EXPECT_NEAR(cam.object().position().z, 9, 1e-4);
        // Releases the camera from this bullet before the bullet is destroyed, so the next round
        // starts without a target.
        cam.ClearTarget();
        engine.destroy(b);
        frame();
    }
    EXPECT_EQ(xs, (std::vector<float>{-3, 0, 3, -3}));
}

TEST_F(ShootTest, PredictedThenRealHitWithBulletFollow) {
    for (bool perfect : {true, false}) {
        SCOPED_TRACE(perfect);
        build({.perfectShoot = perfect, .levelChildren = hitterBox("Board", "target", 10, 200)});
        AS_ActionCamera& cam = actionCam();
        Camera& player = *find("/Player")->getComponent<Camera>();
        down();
        run(0.6);
        up();
        frame(); // the gun fires
        frame(); // the projectile starts and predicts
        const double predictedAt = engine.time().realTime;
        // Filmed: the 199.9 m to the board's face take the preset's 1.5 real seconds.
        const float flightScale = 199.9f / (1500 * 1.5f);
        EXPECT_NEAR(engine.time().timeScale(), perfect ? flightScale : 0.4f, 1e-3f) << "slow motion at once";
        EXPECT_TRUE(cam.cameraTemp);
        EXPECT_FALSE(player.enabled()) << "the action camera took over";
        EXPECT_TRUE(cam.Cam->enabled());
        while (events("hit").empty()) frame();
        const double hitAt = engine.time().realTime;
        if (perfect) {
            EXPECT_NEAR(hitAt - predictedAt, 1.5, 0.05);
        }
        EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.3f);
        EXPECT_FLOAT_EQ(cam.TimeDuration, 3.0f);
        run(1.0);
        EXPECT_LT(engine.time().timeScale(), 0.5f);
        EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.3f);
        while (engine.time().realTime < hitAt + 1.25) frame();
        EXPECT_FLOAT_EQ(cam.timeScaleTarget, 1.0f) << "the slow motion ends 1.2 s after the hit";
        std::vector<std::string> scales;
        for (const auto& e : events("time_scale")) {
            char v[16];
            std::snprintf(v, sizeof v, "%.2f", e.num("target"));
            scales.push_back(v + std::string(e.num("immediately") ? " now" : ""));
        }
        EXPECT_EQ(scales, (std::vector<std::string>{perfect ? "0.09 now" : "0.40 now", "0.30", "1.00"}))
            << "the prediction's jump, the hit's slow motion, its end";
        while (engine.time().realTime < hitAt + 2.95) frame();
        EXPECT_TRUE(cam.cameraTemp);
        EXPECT_FALSE(active("/Canvas/TouchPad")) << "no new aim until the hand-back";
        while (engine.time().realTime < hitAt + 3.05) frame();
        EXPECT_FALSE(cam.cameraTemp) << "the view is back 3 real seconds after the hit";
        EXPECT_TRUE(player.enabled());
        EXPECT_FALSE(cam.Cam->enabled());
        EXPECT_TRUE(active("/Canvas/TouchPad"));
        run(2);
        EXPECT_NEAR(engine.time().timeScale(), 1.0f, 0.01f);
        engine.destroy(find("/ActionRig"));
        engine.time().setTimeScale(1);
        // A fresh scene for the next round.
        engine.shutdown();
        trace().clearRecorded();
    }
}

TEST_F(ShootTest, ProjectileDestroyedWithoutAHitHandsBackAtOnce) {
    // The rock stands at 100, in front of the board at 200. The prediction finds the board and
    // starts the camera, but the bullet ends at the rock, so the real hit never comes.
    build({.levelChildren = plainBox("Rock", 100) + "," + hitterBox("Board", "target", 10, 200)});
    AS_ActionCamera& cam = actionCam();
    down();
    run(0.6);
    up();
    frame();
    frame();
    ASSERT_TRUE(cam.cameraTemp) << "the prediction looks past the rock";
    while (!engine.findAll<AS_Bullet>().empty() && !engine.findAll<AS_Bullet>()[0]->destroyed) frame();
    EXPECT_EQ(popup(), "Miss");
    // No 3 s hold applies here: the camera is released and the scale target is back at 1 as soon
    // as the bullet is gone.
    EXPECT_FALSE(cam.cameraTemp);
    EXPECT_FLOAT_EQ(cam.timeScaleTarget, 1.0f);
}

TEST_F(ShootTest, TimeScaleStepsOutsideTheRangeAreSkippedAndNothingRunsAtZero) {
    build({});
    AS_ActionCamera& cam = actionCam();
    run(3);
    // A step towards a million would land above 100, so the scale is left as it was instead of
    // being clamped to 100.
    cam.timeScaleTarget = 1e6f;
    frame();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f) << "a step past 100 is skipped";
    cam.timeScaleTarget = 2;
    frame();
    EXPECT_GT(engine.time().timeScale(), 1.0f);
    // The fixed step follows the scale, so the number of physics steps per real second stays the
    // same: at scale 1.5 the step would be 0.03 s.
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f * engine.time().timeScale());

    cam.timeScaleTarget = 1;
    cam.CameraActive();
    ASSERT_TRUE(cam.cameraTemp);
    engine.time().setTimeScale(0);
    run(1);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(cam.cameraTemp) << "no hand-back while the clock stands";
    engine.time().setTimeScale(1);
    // One frame with the clock running again is enough for the hand-back that was held up at scale
    // 0.
    frame();
    EXPECT_FALSE(cam.cameraTemp);
}

} // namespace
