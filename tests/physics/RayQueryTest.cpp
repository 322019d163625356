// Ray queries of the physics world: known hits, filtering, ordering, and colliders that move,
// switch off or go away.
#include <ls/PhysicsWorld.h>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace ls {
namespace {

// This tolerance is absolute, in world units, and applies to distances and to each component of
// points and normals. Checks that read a simulated pose use looser bounds of their own.
constexpr float kEps = 1e-4f;

// The size is the full edge length, so Vec3(2) spans -1 to 1 on each axis. The centre is an offset
// in local space, which the pose then scales and rotates along with the box.
ShapeDesc box(Vec3 size, Vec3 center = Vec3(0)) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.size = size;
    s.center = center;
    return s;
}
ShapeDesc sphere(float radius) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
}
// The height runs from tip to tip, caps included. With radius 1, height 4 and axis 0, the cap
// centres sit at x = -1 and 1 and the tips at x = -2 and 2. The axis is an index: 0 for x, 1 for
// y, 2 for z.
ShapeDesc capsule(float radius, float height, int axis) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}
// Unlike the capsule, the flat caps lie at half the height whatever the radius is: height 2 puts
// them at -1 and 1 along the axis.
ShapeDesc cylinder(float radius, float height, int axis) {
    ShapeDesc s;
    s.type = ShapeType::Cylinder;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}
// Quat takes w first, so the default (1, 0, 0, 0) is no rotation.
Pose at(Vec3 p, Quat r = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1)) { return Pose{p, r, scale}; }

// The checks are non-fatal, so one bad vector reports every component that is off, each labelled
// with the case's name.
void expectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

// One row of the table below. The rows are filled by position, so the order of the fields matters.
// Rows that expect a miss stop at hits and leave the last three fields at their defaults, which
// the loop then doesn't read.
struct KnownRay {
    const char* name;
    ShapeDesc shape;
    Pose pose;
    Vec3 origin, dir;
    float maxDistance;
    bool hits;
    Vec3 point{0}, normal{0};
    float distance = 0;
};

TEST(PhysicsRay, KnownHitsPointsAndNormals) {
    const float s2 = std::sqrt(2.0f);
    const Quat yaw45 = glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0));
    const std::vector<KnownRay> cases = {
        {"box front face", box(Vec3(2)), at(Vec3(0)), {0, 0, -5}, {0, 0, 1}, 100, true, {0, 0, -1}, {0, 0, -1}, 4},
        {"box side face, long dir", box(Vec3(2)), at(Vec3(0)), {5, 0.5f, 0}, {-7, 0, 0}, 100, true, {1, 0.5f, 0}, {1, 0, 0}, 4},
        {"box from below", box(Vec3(2)), at(Vec3(0, 10, 0)), {0.3f, 0, 0.2f}, {0, 1, 0}, 100, true, {0.3f, 9, 0.2f}, {0, -1, 0}, 9},
        {"rotated box",
         box(Vec3(2)),
         at(Vec3(0), yaw45),
         {-5, 0, 0.2f},
         {1, 0, 0},
         100,
         true,
         {0.2f - s2, 0, 0.2f},
         {-1 / s2, 0, 1 / s2},
         5 - (s2 - 0.2f)},
        {"box scaled along x",
         box(Vec3(1)),
         at(Vec3(0), Quat(1, 0, 0, 0), {4, 1, 1}),
         {-10, 0, 0},
         {1, 0, 0},
         100,
         true,
         {-2, 0, 0},
         {-1, 0, 0},
         8},
        {"box centre offset scales",
         box(Vec3(1), {1, 0, 0}),
         at(Vec3(0), Quat(1, 0, 0, 0), Vec3(2)),
         {-10, 0, 0},
         {1, 0, 0},
         100,
         true,
         {1, 0, 0},
         {-1, 0, 0},
         11},
        {"box negative scale",
         box(Vec3(1), {1, 0, 0}),
         at(Vec3(0), Quat(1, 0, 0, 0), {-2, 2, 2}),
         {-10, 0, 0},
         {1, 0, 0},
         100,
         true,
         {-3, 0, 0},
         {-1, 0, 0},
         7},
        {"box beyond max distance", box(Vec3(2)), at(Vec3(0)), {0, 0, -5}, {0, 0, 1}, 3.9f, false},
        {"box just within max distance", box(Vec3(2)), at(Vec3(0)), {0, 0, -5}, {0, 0, 1}, 4.01f, true, {0, 0, -1}, {0, 0, -1}, 4},
        {"box behind the ray", box(Vec3(2)), at(Vec3(0)), {0, 0, -5}, {0, 0, -1}, 100, false},
        {"box passed beside", box(Vec3(2)), at(Vec3(0)), {1.01f, 0, -5}, {0, 0, 1}, 100, false},
        {"ray starting inside a box", box(Vec3(2)), at(Vec3(0)), {0.5f, 0, 0}, {1, 0, 0}, 100, false},
        {"ray starting on a face, entering", box(Vec3(2)), at(Vec3(0)), {-1, 0, 0}, {1, 0, 0}, 100, true, {-1, 0, 0}, {-1, 0, 0}, 0},
        {"sphere", sphere(0.5f), at(Vec3(0, 3, 0)), {0, 3, -10}, {0, 0, 1}, 100, true, {0, 3, -0.5f}, {0, 0, -1}, 9.5f},
        {"sphere off centre", sphere(1), at(Vec3(0)), {0.6f, -10, 0}, {0, 1, 0}, 100, true, {0.6f, -0.8f, 0}, {0.6f, -0.8f, 0}, 9.2f},
        {"sphere radius from largest scale",
         sphere(0.5f),
         at(Vec3(0), Quat(1, 0, 0, 0), {1, 3, -2}),
         {0, 0, -10},
         {0, 0, 1},
         100,
         true,
         {0, 0, -1.5f},
         {0, 0, -1},
         8.5f},
        {"sphere missed", sphere(1), at(Vec3(0)), {1.001f, -10, 0}, {0, 1, 0}, 100, false},
        {"ray starting inside a sphere", sphere(1), at(Vec3(0)), {0, 0.5f, 0}, {0, 1, 0}, 100, false},
        {"capsule cap, height scaled",
         capsule(0.5f, 2, 1),
         at(Vec3(0), Quat(1, 0, 0, 0), {1, 2, 1}),
         {0, 10, 0},
         {0, -1, 0},
         100,
         true,
         {0, 2, 0},
         {0, 1, 0},
         8},
        {"capsule side",
         capsule(0.5f, 2, 1),
         at(Vec3(0), Quat(1, 0, 0, 0), {1, 2, 1}),
         {-5, 1, 0},
         {1, 0, 0},
         100,
         true,
         {-0.5f, 1, 0},
         {-1, 0, 0},
         4.5f},
        {"capsule on x, rounded end",
         capsule(1, 4, 0),
         at(Vec3(0)),
         {1.6f, 10, 0},
         {0, -1, 0},
         100,
         true,
         {1.6f, 0.8f, 0},
         {0.6f, 0.8f, 0},
         9.2f},
        {"capsule shorter than its caps is a sphere",
         capsule(1, 1, 1),
         at(Vec3(0)),
         {0, 10, 0},
         {0, -1, 0},
         100,
         true,
         {0, 1, 0},
         {0, 1, 0},
         9},
        {"cylinder cap, scaled",
         cylinder(0.5f, 2, 2),
         at(Vec3(0), Quat(1, 0, 0, 0), {2, 1, 3}),
         {0, 0, -10},
         {0, 0, 1},
         100,
         true,
         {0, 0, -3},
         {0, 0, -1},
         7},
        {"cylinder side, scaled",
         cylinder(0.5f, 2, 2),
         at(Vec3(0), Quat(1, 0, 0, 0), {2, 1, 3}),
         {0, 5, 1},
         {0, -1, 0},
         100,
         true,
         {0, 1, 1},
         {0, 1, 0},
         4},
        {"cylinder corner is square, not rounded",
         cylinder(1, 2, 1),
         at(Vec3(0)),
         {-5, 0.95f, 0.9f},
         {1, 0, 0},
         100,
         true,
         {-0.435890f, 0.95f, 0.9f},
         {-0.435890f, 0, 0.9f},
         4.564110f},
        {"cylinder passed above its cap", cylinder(1, 2, 1), at(Vec3(0)), {0.9f, 10, 0}, {0.2f, -1, 0}, 100, false},
        {"ray starting inside a cylinder", cylinder(1, 2, 1), at(Vec3(0)), {0, 0.9f, 0}, {1, 0, 0}, 100, false},
    };
    for (const KnownRay& c : cases) {
        PhysicsWorld world;
        const ColliderId id = world.addCollider(c.shape, c.pose, 0, false, 7);
        const std::optional<RayHit> hit = world.raycast(c.origin, c.dir, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit) continue;
        EXPECT_EQ(hit->collider, id) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, kEps) << c.name;
        expectNear(hit->point, c.point, c.name);
        expectNear(hit->normal, glm::normalize(c.normal), c.name);
    }
}

// The box lies straight ahead with its front face 4 units away, so each miss must come from the
// bad argument: a zero direction, a negative length or a NaN component. The last check sends a
// proper ray along the same line to prove that the box can be hit.
TEST(PhysicsRay, DegenerateRaysHitNothing) {
    PhysicsWorld world;
    world.addCollider(box(Vec3(2)), at(Vec3(0)), 0, false, 0);
    EXPECT_FALSE(world.raycast({0, 0, -5}, {0, 0, 0}, 100));
    EXPECT_FALSE(world.raycast({0, 0, -5}, {0, 0, 1}, -1));
    EXPECT_FALSE(world.raycast({0, 0, -5}, {0, 0, NAN}, 100));
    EXPECT_TRUE(world.raycastAll({0, 0, -5}, {0, 0, 0}, 100).empty());
    // An unbounded ray is fine.
    EXPECT_TRUE(world.raycast({0, 0, -5}, {0, 0, 1}, INFINITY));
}

// The ray starts at the centre of the box, which must report neither an entry nor the face it
// leaves through. The first hit is then the near side of the sphere, at 10 - 1 = 9.
TEST(PhysicsRay, InsideOneColliderStillHitsTheNext) {
    PhysicsWorld world;
    world.addCollider(box(Vec3(2)), at(Vec3(0)), 0, false, 0);
    const ColliderId far = world.addCollider(sphere(1), at(Vec3(0, 0, 10)), 0, false, 0);
    const auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    EXPECT_NEAR(hit->distance, 9, kEps);
    const auto all = world.raycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider, far);
}

// Four unit boxes stand in a row on the ray, with near faces at 1.5, 3.5, 5.5 and 7.5. None is off
// to the side, so the collider that comes back first shows exactly which ones the filter passed
// over.
TEST(PhysicsRay, MaskLayerTwoAndTriggersAreSkipped) {
    PhysicsWorld world;
    const ColliderId ignoreLayer = world.addCollider(box(Vec3(1)), at({0, 0, 2}), 2, false, 0);
    const ColliderId trigger = world.addCollider(box(Vec3(1)), at({0, 0, 4}), 0, true, 0);
    const ColliderId layer5 = world.addCollider(box(Vec3(1)), at({0, 0, 6}), 5, false, 0);
    const ColliderId plain = world.addCollider(box(Vec3(1)), at({0, 0, 8}), 0, false, 0);
    const Vec3 o(0, 0, 0), d(0, 0, 1);

    // A miss becomes kNoCollider, so hits and misses can both be compared as ids.
    auto first = [&](uint32_t mask) {
        const auto h = world.raycast(o, d, 100, mask);
        return h ? h->collider : kNoCollider;
    };
    auto allIds = [&](uint32_t mask) {
        std::vector<ColliderId> ids;
        for (const RayHit& h : world.raycastAll(o, d, 100, mask)) ids.push_back(h.collider);
        return ids;
    };
    // The default mask leaves out layer 2. The trigger is on layer 0, which the mask does include,
    // so it is the trigger flag alone that hides it.
    EXPECT_EQ(first(PhysicsWorld::kDefaultRayMask), layer5);
    EXPECT_EQ(first(~0u), ignoreLayer);
    // With layers 2 and 5 cleared, the trigger at 3.5 is still nearer than the plain box, so this
    // also shows that a mask can't bring a trigger back.
    EXPECT_EQ(first(~((1u << 2) | (1u << 5))), plain);
    EXPECT_EQ(first(1u << 7), kNoCollider);
    EXPECT_EQ(allIds(~0u), (std::vector<ColliderId>{ignoreLayer, layer5, plain}));
    EXPECT_EQ(allIds(PhysicsWorld::kDefaultRayMask), (std::vector<ColliderId>{layer5, plain}));

    // Layer and trigger changes take effect at once.
    world.setLayer(layer5, 0);
    // Once solid, the former trigger at 3.5 comes before the box at 5.5, which has just moved to
    // layer 0.
    world.setTrigger(trigger, false);
    EXPECT_EQ(first(PhysicsWorld::kDefaultRayMask), trigger);
    world.setTrigger(trigger, true);
    // Layer 2 now hides this box just as it hides the first one, and the trigger flag is set
    // again, so only the last box remains for the default mask.
    world.setLayer(layer5, 2);
    EXPECT_EQ(first(PhysicsWorld::kDefaultRayMask), plain);
}

TEST(PhysicsRay, RaycastAllIsSortedByDistance) {
    PhysicsWorld world;
    // Added out of order, mixed shapes.
    const ColliderId c9 = world.addCollider(sphere(0.5f), at({0, 0, 9.5f}), 0, false, 0);
    const ColliderId c3 = world.addCollider(box(Vec3(1)), at({0, 0, 3.5f}), 0, false, 0);
    const ColliderId c6 = world.addCollider(cylinder(0.5f, 1, 2), at({0, 0, 6.5f}), 0, false, 0);
    world.addCollider(box(Vec3(1)), at({5, 0, 5}), 0, false, 0); // off the ray
    const auto all = world.raycastAll({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, c3);
    EXPECT_EQ(all[1].collider, c6);
    EXPECT_EQ(all[2].collider, c9);
    EXPECT_NEAR(all[0].distance, 3, kEps);
    EXPECT_NEAR(all[1].distance, 6, kEps);
    EXPECT_NEAR(all[2].distance, 9, kEps);
    const auto closest = world.raycast({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->collider, c3);
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 8).size(), 2u);
}

// No step runs between a move and the ray that follows it, so the queries can't depend on the
// simulation to refresh a collider's place. A collider without a body and one with a kinematic
// body are both tried.
TEST(PhysicsRay, SetPoseIsSeenImmediately) {
    PhysicsWorld world;
    const ColliderId staticBox = world.addCollider(box(Vec3(1)), at({0, 0, 5}), 0, false, 0);
    const ColliderId kinematic = world.addCollider(sphere(0.5f), at({0, 0, -5}), 0, false, 0);
    world.addBody(kinematic, {.isKinematic = true});

    // This hit shows that the box was in the way before the move, which gives the miss after it a
    // meaning.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 100));
    world.setPose(staticBox, at({5, 0, 0}, glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1))));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 100));
    const auto moved = world.raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->collider, staticBox);

    world.setPose(kinematic, at({0, 30, 0}));
    const auto up = world.raycast({0, 0, 0}, {0, 1, 0}, 100);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->collider, kinematic);
    EXPECT_NEAR(up->distance, 29.5f, kEps);
    // The sphere began at z = -5, so a hit here would mean it had left a stale copy behind.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 100));

    // A scale change rebuilds the shape.
    world.setPose(kinematic, at({0, 30, 0}, Quat(1, 0, 0, 0), Vec3(4)));
    const auto bigger = world.raycast({0, 0, 0}, {0, 1, 0}, 100);
    ASSERT_TRUE(bigger);
    // The radius grows to 0.5 * 4 = 2, which brings the underside of the sphere down to 30 - 2 =
    // 28.
    EXPECT_NEAR(bigger->distance, 28, kEps);
}

TEST(PhysicsRay, SetShapeReplacesTheGeometry) {
    PhysicsWorld world;
    const ColliderId id = world.addCollider(box(Vec3(2)), at({0, 0, 5}), 0, false, 0);
    world.setShape(id, sphere(0.25f));
    // At x = 0.9 the ray would strike the old box, which reaches to x = 1, but it passes well
    // clear of a sphere of radius 0.25.
    const auto hit = world.raycast({0.9f, 0, 0}, {0, 0, 1}, 100);
    EXPECT_FALSE(hit);
    const auto centre = world.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->distance, 4.75f, kEps);
    EXPECT_EQ(world.shape(id).type, ShapeType::Sphere);
}

TEST(PhysicsRay, DisabledIsMissedUntilEnabled) {
    PhysicsWorld world;
    const ColliderId id = world.addCollider(box(Vec3(1)), at({0, 0, 5}), 0, false, 0);
    world.setEnabled(id, false);
    EXPECT_FALSE(world.enabled(id));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 100));
    EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 0, 1}, 100).empty());
    // Moving it while disabled is kept for when it comes back.
    world.setPose(id, at({0, 0, 8}));
    world.setEnabled(id, true);
    const auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, id);
    // The near face is at 8 - 0.5 = 7.5. A distance of 4.5 would mean that the move made while
    // disabled had been lost.
    EXPECT_NEAR(hit->distance, 7.5f, kEps);
}

TEST(PhysicsRay, RemovedColliderIsGoneAndItsIdStale) {
    PhysicsWorld world;
    // Each collider gets its own user data, so the lookups below can tell whose entry an id
    // reaches.
    const ColliderId keep = world.addCollider(box(Vec3(1)), at({0, 0, 9}), 0, false, 11);
    const ColliderId gone = world.addCollider(box(Vec3(1)), at({0, 0, 5}), 0, false, 22);
    world.removeCollider(gone);
    EXPECT_FALSE(world.valid(gone));
    EXPECT_EQ(world.colliderCount(), 1);
    const auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, keep);

    // The slot is reused under a new id; the stale one addresses nothing.
    const ColliderId fresh = world.addCollider(box(Vec3(1)), at({0, 0, 3}), 0, false, 33);
    EXPECT_NE(fresh, gone);
    EXPECT_TRUE(world.valid(fresh));
    EXPECT_FALSE(world.valid(gone));
    // Each of these calls would visibly harm the new collider if the stale id still led to its
    // slot: it would be disabled, moved away, given a body or removed. The checks that follow rule
    // these out one by one, the last being its unchanged distance of 3 - 0.5 = 2.5.
    world.setEnabled(gone, false);
    world.setPose(gone, at({0, 0, 100}));
    world.addBody(gone, {});
    world.removeCollider(gone);
    EXPECT_TRUE(world.valid(fresh));
    EXPECT_TRUE(world.enabled(fresh));
    EXPECT_FALSE(world.hasBody(fresh));
    EXPECT_EQ(world.userData(fresh), 33u);
    // A stale id reads as zero, not as the 22 it was added with or the 33 now in use.
    EXPECT_EQ(world.userData(gone), 0u);
    const auto again = world.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->collider, fresh);
    EXPECT_NEAR(again->distance, 2.5f, kEps);
    EXPECT_FALSE(world.valid(kNoCollider));
    // An id that this world never handed out must be turned down as well.
    EXPECT_FALSE(world.valid(0x7fffffff));
}

TEST(PhysicsRay, FallingBodyIsHitWhereTheSimulationPutIt) {
    PhysicsWorld world;
    // The ground gets no body, so it stays put, with its top face at y = 0.
    const ColliderId ground = world.addCollider(box({20, 1, 20}), at({0, -0.5f, 0}), 0, false, 0);
    const ColliderId ball = world.addCollider(sphere(0.5f), at({0, 3, 0}), 0, false, 0);
    world.addBody(ball, {.angularDrag = 0});
    for (int i = 0; i < 20; ++i) world.step(0.02f);
    // The ray is aimed at the height the simulation reports, so the expected distance is 5 - 0.5 =
    // 4.5 however far the ball has fallen in these 0.4 seconds. The check below makes sure that it
    // did fall.
    const float y = world.pose(ball).position.y;
    EXPECT_LT(y, 2.9f);
    const auto hit = world.raycast({-5, y, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    // Resting on the ground after a while, still hit from above at its top.
    for (int i = 0; i < 200; ++i) world.step(0.02f);
    const auto top = world.raycast({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->collider, ball);
    EXPECT_NEAR(top->point.y, world.pose(ball).position.y + 0.5f, 1e-3f);
    // Contact may leave the ball slightly above or inside the ground, hence the wide tolerance
    // here. The ray check before it compares with the reported pose and can be tighter.
    EXPECT_NEAR(world.pose(ball).position.y, 0.5f, 0.05f);
    // The ray goes on through the ball, so the ground beneath it is listed second.
    const auto below = world.raycastAll({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_EQ(below.size(), 2u);
    EXPECT_EQ(below[1].collider, ground);
}

TEST(PhysicsRay, BodyKnockedInAStepIsHitAtItsNewPlace) {
    // Bullet sizes a body's bounds before it solves contacts; a body at rest that is struck
    // leaves them within the step.
    PhysicsWorld world;
    // Without gravity, only the blow can move the struck sphere.
    world.setGravity({0, 0, 0});
    const ColliderId struck = world.addCollider(sphere(0.5f), at({0, 0, 0}), 0, false, 0);
    // The centres are 1 apart and the radii add up to 1, so the spheres already touch when the
    // step begins.
    const ColliderId striker = world.addCollider(sphere(0.5f), at({-1, 0, 0}), 0, false, 0);
    world.addBody(struck, {});
    world.addBody(striker, {});
    world.setVelocity(striker, {30, 0, 0});
    world.step(0.02f);
    const float x = world.pose(struck).position.x;
    // The ray below goes down at x + 0.45. With x over 0.15 that is beyond 0.6, outside the
    // sphere's old reach of 0.5, so only its new place can give a hit.
    ASSERT_GT(x, 0.15f);
    const auto hit = world.raycast({x + 0.45f, 5, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, struck);
    // At 0.45 from the centre the sphere's surface is sqrt(0.25 - 0.2025), about 0.218, above the
    // middle, so the ray from y = 5 travels about 4.782.
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(0.25f - 0.45f * 0.45f), 1e-3f);
}

} // namespace
} // namespace ls
