// Drag-to-look: offsets from the press point, clamps, the pure-axis rule, settings and the
// per-frame interpolation.
#include "ShootFixture.h"

#include <cmath>

using namespace ls;
using namespace shoottest;

namespace {

// Maps an angle in 0 to 360 onto -180 to 180, so 350 becomes -10 and can be compared with the
// signed values in the table.
float signedAngle(float a) { return a > 180 ? a - 360 : a; }

TEST_F(ShootTest, DragTable) {
    struct Case {
        const char* what;
        int sensitivity; // -1: key absent
        int invert;      // -1: key absent
        Vec2 to;         // pointer travel from (640, 360)
        bool tap;
        float offsetX, offsetY;
        float pitch, yaw; // settled local Euler angles (signed)
    };
    // Cases with absent keys come first: the store has no way to drop a key again.
    const std::vector<Case> cases = {
        {"400 px right clamps to 30", -1, -1, {400, 1}, false, 30, 0.1f, -0.1f, 30},
        {"100 px up looks up 10", -1, -1, {1, 100}, false, 0.1f, 10, -10, 0.1f},
        {"300 px down clamps to -20", -1, -1, {1, -300}, false, 0.1f, -20, 20, 0.1f},
        {"a tap changes nothing", -1, -1, {0, 0}, true, 0, 0, 0, 0},
        {"a pure horizontal drag changes nothing", -1, -1, {200, 0}, false, 0, 0, 0, 0},
        {"a pure vertical drag changes nothing", -1, -1, {0, 150}, false, 0, 0, 0, 0},
        {"sensitivity 100 stored is the default", 100, 0, {100, 1}, false, 10, 0.1f, -0.1f, 10},
        {"sensitivity 50 halves the turn", 50, 0, {100, 1}, false, 5, 0.05f, -0.05f, 5},
        {"sensitivity 300 triples it", 300, 0, {40, 20}, false, 12, 6, -6, 12},
        {"sensitivity below 25 counts as 25", 5, 0, {100, 1}, false, 2.5f, 0.025f, -0.025f, 2.5f},
        {"sensitivity above 300 counts as 300", 1000, 0, {40, 20}, false, 12, 6, -6, 12},
        {"invert flips the pitch only", 100, 1, {100, 100}, false, 10, -10, 10, 10},
        {"invert with sensitivity 200", 200, 1, {1, 40}, false, 0.2f, -8, 8, 0.2f},
        {"invert switched off again", 100, 0, {1, 100}, false, 0.1f, 10, -10, 0.1f},
    };
    build({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sensitivity >= 0) engine.prefs().setInt("lookSensitivity", c.sensitivity);
        else ASSERT_FALSE(engine.prefs().hasKey("lookSensitivity"));
        if (c.invert >= 0) engine.prefs().setInt("invertLook", c.invert);
        else ASSERT_FALSE(engine.prefs().hasKey("invertLook"));
        SceneObject* view = engine.createObject("View");
        CamRotateNew& look = view->addComponent<CamRotateNew>();
        if (c.tap) {
            tap();
        } else {
            down(640, 360);
            move(640 + c.to.x, 360 + c.to.y);
            up(640 + c.to.x, 360 + c.to.y);
        }
        EXPECT_NEAR(look.offsetX, c.offsetX, 1e-4);
        EXPECT_NEAR(look.offsetY, c.offsetY, 1e-4);
        run(3);
        const Vec3 e = view->localEulerAngles();
        EXPECT_NEAR(signedAngle(e.x), c.pitch, 0.01);
        EXPECT_NEAR(signedAngle(e.y), c.yaw, 0.01);
        engine.destroy(view);
        frame();
    }
}

TEST_F(ShootTest, LookSettingsAreReadAtEachPress) {
    build({});
    CamRotateNew& look = *find("/Player")->getComponent<CamRotateNew>();
    down(640, 360);
    engine.prefs().setInt("lookSensitivity", 200);
    // The travel is 101 px, which gives 10.1 at the sensitivity of 100 read at the press. The same
    // travel after the next press gives 20.2.
    move(741, 361);
    EXPECT_NEAR(look.offsetX, 10.1f, 1e-4) << "a change during a drag waits for the next press";
    up(741, 361);
    down(640, 360);
    move(741, 361);
    EXPECT_NEAR(look.offsetX, 20.2f, 1e-4);
    up(741, 361);
}

TEST_F(ShootTest, OffsetsStartAgainFromEachPress) {
    build({});
    CamRotateNew& look = *find("/Player")->getComponent<CamRotateNew>();
    down(100, 100);
    move(201, 101);
    up(201, 101);
    EXPECT_NEAR(look.offsetX, 10.1f, 1e-4);
    down(500, 500);
    // 21 px from the new press point give 2.1. Had the first drag been carried over, the result
    // would be 12.2.
    move(521, 501);
    EXPECT_NEAR(look.offsetX, 2.1f, 1e-4) << "only the new press's travel counts";
    up(521, 501);
}

TEST_F(ShootTest, AimAddsUpAcrossPressesWhenTheSettingIsOn) {
    build({});
    engine.prefs().setInt("aimAddsUp", 1);
    CamRotateNew& look = *find("/Player")->getComponent<CamRotateNew>();
    struct Press {
        Vec2 from, to;
        float offsetX, offsetY; // after the press
    };
    const std::vector<Press> presses = {
        {{100, 100}, {200, 100}, 10, 0},  // exactly level: turns all the same
        {{500, 500}, {600, 550}, 20, 5},  // continues from the last aim
        {{300, 300}, {300, 200}, 20, -5}, // exactly vertical
        {{100, 100}, {500, 100}, 30, -5}, // still held to the yaw range
        {{900, 300}, {800, 300}, 20, -5}, // back down from the clamp, not from the overshoot
        {{640, 360}, {640, 360}, 20, -5}, // a tap keeps the aim
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE(i);
        const Press& p = presses[i];
        down(p.from.x, p.from.y);
        move((p.from.x + p.to.x) / 2, (p.from.y + p.to.y) / 2);
        move(p.to.x, p.to.y);
        up(p.to.x, p.to.y);
        EXPECT_NEAR(look.offsetX, p.offsetX, 1e-4);
        EXPECT_NEAR(look.offsetY, p.offsetY, 1e-4);
    }
    run(3);
    const Vec3 e = find("/Player")->localEulerAngles();
    EXPECT_NEAR(signedAngle(e.y), 20, 0.01);
    EXPECT_NEAR(signedAngle(e.x), 5, 0.01);

    // Switched off again, the next press measures from its own start.
    engine.prefs().setInt("aimAddsUp", 0);
    down(100, 100);
    move(150, 101);
    up(150, 101);
    EXPECT_NEAR(look.offsetX, 5, 1e-4);
    EXPECT_NEAR(look.offsetY, 0.1f, 1e-4);
}

TEST_F(ShootTest, EachFrameCoversOneSixthOfTheRemainingAngle) {
    build({});
    down(640, 360);
    move(840, 361); // target yaw 20
    const Quat target = eulerToQuat(Vec3(-0.1f, 20, 0));
    SceneObject& view = *find("/Player");
    for (int i = 0; i < 5; ++i) {
        const float before = glm::degrees(glm::angle(glm::inverse(view.localRotation()) * target));
        frame();
        const float after = glm::degrees(glm::angle(glm::inverse(view.localRotation()) * target));
        EXPECT_NEAR(after, before * 5.0f / 6.0f, 1e-3f) << i;
    }
}

} // namespace
