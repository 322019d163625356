// Shot resolution: what a projectile books, plays, leaves and removes for each kind of object.
#include "ShootFixture.h"

#include "targets/Drone.h"

#include <ls/Physics.h>

using namespace ls;
using namespace shoottest;

namespace {

class ShotTest : public ShootTest {
protected:
    // Fires one shot and waits for the view to come back (the filmed flight, then the action
    // camera hands back 3 real seconds after the hit).
    void shoot() {
        holdAndRelease(0.6);
        const double until = engine.time().realTime + 10;
        while ((actionCam().cameraTemp || !active("/Canvas/TouchPad")) && engine.time().realTime < until) frame();
        run(0.1);
    }
    std::vector<TraceEvent> hits() { return events("hit"); }
};

// The bottle itself carries 3 points and the level sets bottlePoints to 15, so the two sources
// cannot be confused. The gun's own clip is filtered out by effects(), which leaves the scope
// sound and the hit sound.
TEST_F(ShotTest, BottleBooksTheLevelsBottlePointsAndPlaysEffectThree) {
    build({.levelChildren = hitterBox("Bottle", "bottle", 3, 30)});
    shoot();
    const auto h = hits();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].num("point"), 15) << "bottlePoints, whatever the bottle's own point";
    EXPECT_EQ(gm().currentPoints, 15);
    const auto fx = effects();
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[0], "e02") << "scope";
    EXPECT_EQ(fx[1], "e03");
    EXPECT_TRUE(engine.findAll<AS_Bullet>(true).empty()) << "the projectile ends at its first hit";
}

TEST_F(ShotTest, TargetKeepsAnArrowOrAMarkForFiveSecondsAndPlaysEffectZero) {
    // The bow's arrow stays in the target; the rifle's bullet leaves its mark on the face.
    for (int gun : {1, 0}) {
        SCOPED_TRACE(gun);
        trace().clearRecorded();
        build({.gun = gun, .presetIndex = -2, .levelChildren = hitterBox("Board", "target", 10, 30)});
        holdAndRelease(0.6);
        ASSERT_EQ(hits().size(), 1u);
        const double hitTime = hits()[0].time;
        EXPECT_EQ(gm().currentPoints, 10);
        EXPECT_TRUE(engine.findAll<AS_Bullet>(true).empty());
        SceneObject* board = find("/Levels/Level_1/Board");
        SceneObject* mark = find("/Levels/Level_1/HitEffect");
        ASSERT_NE(mark, nullptr) << "the hit effect sits beside the target";
        // The mark's quad shows its -z side, which must face the shooter (who stands at -z).
        EXPECT_GT(mark->forward().z, 0.99f) << "the mark's shown side faces the shooter";
        EXPECT_LT(mark->position().z, 29.9f) << "in front of the face";
        EXPECT_EQ(board->find("Arrow") != nullptr, gun == 1) << "only an arrow stays in the target";
        if (gun == 1) {
            EXPECT_NEAR(board->find("Arrow")->position().z, 29.9f, 0.05f) << "at the hit point (front face)";
        }
        EXPECT_EQ(effects().back(), "e00");
        while (engine.time().time < hitTime + 4.9) frame();
        EXPECT_NE(find("/Levels/Level_1/HitEffect"), nullptr);
        if (gun == 1) {
            EXPECT_NE(board->find("Arrow"), nullptr);
        }
        while (engine.time().time < hitTime + 5.1) frame();
        EXPECT_EQ(board->find("Arrow"), nullptr);
        EXPECT_EQ(find("/Levels/Level_1/HitEffect"), nullptr);
        engine.shutdown();
    }
}

// The pieces' local height of 1.5 puts them at y 3.1, above the box's top at 2.1 and clear of the
// line of fire. Their gravity is off, so any speed after the hit would point to a push.
TEST_F(ShotTest, BalloonShowsItsPiecesWithoutPushingThem) {
    const std::string balloon = R"({ "name": "Balloon", "position": [0, 1.6, 30],
        "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
          { "type": "AS_BulletHiter", "breakbleObj": "balloon", "breakPieceParent": "./Pieces" } ],
        "children": [ { "name": "Skin" }, { "name": "Knot" },
          { "name": "Pieces", "active": false, "children": [
            { "name": "P1", "position": [0.3, 1.5, 0], "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "RigidBody", "useGravity": false } ] },
            { "name": "P2", "position": [-0.3, 1.5, 0], "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "RigidBody", "useGravity": false } ] } ] } ] })";
    build({.presetIndex = -2, .levelChildren = balloon});
    holdAndRelease(0.6);
    ASSERT_EQ(hits().size(), 1u);
    EXPECT_EQ(hits()[0].num("point"), 7) << "balloonPoints";
    EXPECT_FALSE(find("/Levels/Level_1/Balloon/Skin")->activeSelf());
    EXPECT_FALSE(find("/Levels/Level_1/Balloon/Knot")->activeSelf());
    SceneObject* pieces = find("/Pieces");
    ASSERT_NE(pieces, nullptr) << "the pieces are detached";
    EXPECT_TRUE(pieces->activeSelf());
    for (SceneObject* p : pieces->children()) EXPECT_LT(glm::length(p->getComponent<RigidBody>()->velocity()), 1e-3f) << p->name();
    EXPECT_EQ(effects().back(), "e04");
}

// With one bullet and a third star at 10 points, this is the level's last shot. The extra 2 s give
// an end-of-level page time to appear before its absence is checked.
TEST_F(ShotTest, ColliderWithoutHitterShowsMissAndBooksNothing) {
    build({.presetIndex = -2, .bullets = 1, .third = 10, .levelChildren = plainBox("Rock", 30)});
    holdAndRelease(0.6);
    EXPECT_EQ(popup(), "Miss");
    EXPECT_TRUE(hits().empty());
    EXPECT_TRUE(engine.findAll<AS_Bullet>(true).empty()) << "a valid collider ends the projectile";
    run(2);
    EXPECT_FALSE(active("/Canvas/ExtraBullets")) << "no booked hit, no end-of-level check";
}

// The shield at z 5 stands on the same line as the board at z 60. If its Player tag did not exempt
// it, the shot would end there and no hit would be recorded.
TEST_F(ShotTest, PlayerColliderIsPassedThrough) {
    build({.presetIndex = -2, .levelChildren = plainBox("Shield", 5, "Player") + "," + hitterBox("Board", "target", 10, 60)});
    holdAndRelease(0.6);
    ASSERT_EQ(hits().size(), 1u);
    EXPECT_EQ(gm().currentPoints, 10);
}

// The first shot takes the count from 1 to 0. The second must leave it at 0 rather than -1 and
// still add its 10 points, giving 20.
TEST_F(ShotTest, ShotWithNoBulletLeftStillFliesAndScores) {
    build({.bullets = 1, .levelChildren = hitterBox("Board", "target", 10, 30)});
    shoot();
    EXPECT_EQ(gm().currentBullets, 0);
    shoot();
    EXPECT_EQ(events("shot").size(), 2u);
    EXPECT_EQ(gm().currentBullets, 0);
    EXPECT_EQ(hits().size(), 2u);
    EXPECT_EQ(gm().currentPoints, 20);
}

TEST_F(ShotTest, TheShotGoesWhereTheViewsCentreRayPoints) {
    struct Case {
        float distance;
        Vec2 drag; // pointer travel of the press, pixels
    };
    // A 6 cm cube on the centre ray: the muzzle is 5 cm above the eye, so a shot parallel to the
    // view passes over it at every distance.
    for (const Case& c : std::vector<Case>{{4, {0, 0}}, {15, {0, 0}}, {45, {0, 0}}, {20, {100, -30}}, {40, {-150, 25}}}) {
        SCOPED_TRACE(c.distance);
        trace().clearRecorded();
        build({.presetIndex = -2, .levelChildren = plainBox("Behind", c.distance + 5)});
        SceneObject& view = *find("/Player");
        down();
        if (c.drag != Vec2(0)) move(640 + c.drag.x, 360 + c.drag.y);
        run(1.0);
        const Vec3 eye = view.position(), ahead = view.forward();
        SceneObject* cube = engine.createObject("Cube", find("/Levels/Level_1"));
        cube->setActive(false); // the collider takes its size when it is enabled
        cube->setPosition(eye + ahead * c.distance);
        cube->setRotation(view.rotation());
        cube->addComponent<BoxCollider>().size = Vec3(0.06f);
        auto& h = cube->addComponent<AS_BulletHiter>();
        h.breakbleObj = breakableObjEnum::target;
        h.point = 10;
        cube->setActive(true);
        frame();
        up(640 + c.drag.x, 360 + c.drag.y);
        run(0.5);
        ASSERT_EQ(events("shot").size(), 1u);
        EXPECT_EQ(hits().size(), 1u) << "the cube on the centre ray is struck";
        EXPECT_EQ(gm().currentPoints, 10);
        engine.shutdown();
    }
}

// B2 at z 30 stands in front of B1 at z 60, so the projectile strikes B2, while the list names B1
// first. The mismatch shows that removal follows the list order and not the object struck.
TEST_F(ShotTest, BlockerHitRemovesTheNextListedBlocker) {
    const std::string children = hitterBox("B1", "none", 0, 60, R"(, "tag": "BulletBlocker")") + "," +
                                 hitterBox("B2", "none", 0, 30, R"(, "tag": "BulletBlocker")");
    build({.levelChildren = children, .levelFields = R"(, "bulletBlocker": ["/Levels/Level_1/B1", "/Levels/Level_1/B2"])"});
    shoot();
    EXPECT_EQ(find("/Levels/Level_1/B1"), nullptr) << "the first listed, though B2 was struck";
    EXPECT_NE(find("/Levels/Level_1/B2"), nullptr);
    EXPECT_EQ(LevelDetails::instance->blockerIndex, 1);
}

// The drone hangs at x 5, y 5, off the line of fire, so the board takes the shots. Three hits but
// a _posIndex of 2 show that the third moves nothing. The default of five bullets covers all three
// shots.
TEST_F(ShotTest, DroneRetreatsOnTheFirstTwoScoringHitsOnly) {
    const std::string children = hitterBox("Board", "target", 10, 30) + "," +
                                 R"({ "name": "Drone", "position": [5, 5, 40], "components": [ { "type": "Drone", "initPos": 40 } ] })";
    build({.levelChildren = children, .levelFields = R"(, "drone": "/Levels/Level_1/Drone")"});
    Drone& drone = *find("/Levels/Level_1/Drone")->getComponent<Drone>();
    for (int i = 0; i < 3; ++i) shoot();
    EXPECT_EQ(hits().size(), 3u);
    EXPECT_EQ(drone._posIndex, 2);
}

} // namespace
