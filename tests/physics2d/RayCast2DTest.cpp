// The 2D world's single ray casts: Box2D's rules (the polygon skin, rays starting inside or on
// a shape, ties), layer masks, colliders that switch off, move, change shape or go away, and the
// shapes Box2D would refuse.
#include <ls/PhysicsWorld2D.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ls {
namespace {

ShapeDesc2D box(Vec2 size, Vec2 offset = Vec2(0)) {
    ShapeDesc2D s;
    s.type = ShapeType2D::Box;
    s.size = size;
    s.offset = offset;
    return s;
}
ShapeDesc2D circle(float radius) {
    ShapeDesc2D s;
    s.type = ShapeType2D::Circle;
    s.radius = radius;
    return s;
}
ShapeDesc2D polygon(std::vector<Vec2> points) {
    ShapeDesc2D s;
    s.type = ShapeType2D::Polygon;
    s.points = std::move(points);
    return s;
}
Pose2D at(Vec2 p, float angle = 0, Vec2 scale = Vec2(1)) { return Pose2D{p, angle, scale}; }

struct KnownRay {
    const char* name;
    ShapeDesc2D shape;
    Pose2D pose;
    Vec2 origin, dir;
    float maxDistance;
    bool hit;
    float distance; // when hit
    Vec2 normal;
};

TEST(RayCast2D, KnownRaysFollowBox2DRules) {
    const std::vector<KnownRay> rays = {
        // Box2D keeps a skin of b2_polygonRadius around polygons for contacts; rays ignore it.
        {"box face, no skin", box({2, 2}), at({5, 0}), {0, 0}, {1, 0}, 10, true, 4, {-1, 0}},
        {"box beyond reach", box({2, 2}), at({5, 0}), {0, 0}, {1, 0}, 3.9f, false, 0, {}},
        {"box reached exactly at the end", box({2, 2}), at({5, 0}), {0, 0}, {1, 0}, 4, true, 4, {-1, 0}},
        {"rotated box, face by the corner",
         box({2, 2}),
         at({5, 0}, 45),
         {0, 0.1f},
         {1, 0},
         10,
         true,
         5.1f - std::sqrt(2.0f),
         {-0.7071f, 0.7071f}},
        {"scaled box", box({1, 1}), at({5, 0}, 0, {4, 1}), {0, 0}, {1, 0}, 10, true, 3, {-1, 0}},
        {"box offset by its scale", box({1, 1}, {1, 0}), at({5, 0}, 0, {2, 1}), {0, 0}, {1, 0}, 10, true, 6, {-1, 0}},
        {"dir need not be unit", box({2, 2}), at({5, 0}), {0, 0}, {7, 0}, 10, true, 4, {-1, 0}},
        {"start inside a box: no hit", box({2, 2}), at({5, 0}), {5, 0}, {1, 0}, 10, false, 0, {}},
        {"start on a box face going in: no hit", box({2, 2}), at({5, 0}), {4, 0}, {1, 0}, 10, false, 0, {}},
        {"along a box's edge line: hits the corner", box({2, 2}), at({5, 0}), {0, 1}, {1, 0}, 10, true, 4, {-1, 0}},
        {"circle", circle(1), at({0, 10}), {0, 0}, {0, 1}, 20, true, 9, {0, -1}},
        {"circle offset by scale", circle(0.5f), at({0, 10}, 0, {1, 3}), {0, 0}, {0, 1}, 20, true, 8.5f, {0, -1}},
        {"start inside a circle: no hit", circle(1), at({0, 10}), {0, 10.5f}, {0, 1}, 20, false, 0, {}},
        // A circle's test accepts a start on its surface, at fraction zero.
        {"start on a circle going in: hit at 0", circle(1), at({0, 10}), {0, 9}, {0, 1}, 20, true, 0, {0, -1}},
        {"start on a circle going out: no hit", circle(1), at({0, 10}), {0, 9}, {0, -1}, 20, false, 0, {}},
        {"triangle from unordered points", polygon({{0, 1}, {1, -1}, {-1, -1}}), at({0, 5}), {0, 0}, {0, 1}, 10, true, 4, {0, -1}},
        {"zero direction", circle(1), at({0, 10}), {0, 0}, {0, 0}, 20, false, 0, {}},
        {"zero length", circle(1), at({0, 10}), {0, 0}, {0, 1}, 0, false, 0, {}},
        {"not finite", circle(1), at({0, 10}), {NAN, 0}, {0, 1}, 20, false, 0, {}},
    };
    for (const KnownRay& r : rays) {
        PhysicsWorld2D w;
        const ColliderId2D id = w.addCollider(r.shape, r.pose, 0, 42);
        const auto h = w.raycast(r.origin, r.dir, r.maxDistance);
        ASSERT_EQ(h.has_value(), r.hit) << r.name;
        if (!h) continue;
        EXPECT_EQ(h->collider, id) << r.name;
        EXPECT_EQ(h->userData, 42u) << r.name;
        EXPECT_NEAR(h->distance, r.distance, 1e-4f) << r.name;
        EXPECT_NEAR(h->normal.x, r.normal.x, 1e-3f) << r.name;
        EXPECT_NEAR(h->normal.y, r.normal.y, 1e-3f) << r.name;
        const Vec2 u = r.dir / std::sqrt(r.dir.x * r.dir.x + r.dir.y * r.dir.y);
        EXPECT_NEAR(h->point.x, r.origin.x + u.x * r.distance, 1e-4f) << r.name;
        EXPECT_NEAR(h->point.y, r.origin.y + u.y * r.distance, 1e-4f) << r.name;
        EXPECT_NEAR(h->fraction, r.distance / r.maxDistance, 1e-6f) << r.name;
    }
}

TEST(RayCast2D, ClosestWinsTiesGoToTheColliderAddedFirstAndMasksFilter) {
    PhysicsWorld2D w;
    // Box2D reports fixtures in its tree's order; the world must not depend on it.
    std::vector<ColliderId2D> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(w.addCollider(box({2, 2}), at({5, 0}), i % 3, static_cast<uint64_t>(i)));
    const ColliderId2D nearer = w.addCollider(circle(0.5f), at({2, 0}), 3, 99);

    auto hit = w.raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearer);
    hit = w.raycast({0, 0}, {1, 0}, 10, ~(1u << 3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ids[0]) << "six boxes in one place: the first added";
    hit = w.raycast({0, 0}, {1, 0}, 10, 1u << 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ids[2]) << "the first on layer 2";
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10, 1u << 4)) << "nothing on layer 4";

    w.setEnabled(ids[0], false);
    w.setEnabled(nearer, false);
    EXPECT_EQ(w.raycast({0, 0}, {1, 0}, 10)->collider, ids[1]) << "disabled colliders are not hit";
    w.setEnabled(ids[0], true);
    EXPECT_EQ(w.raycast({0, 0}, {1, 0}, 10)->collider, ids[0]);
    w.setLayer(ids[0], 7);
    EXPECT_EQ(w.raycast({0, 0}, {1, 0}, 10, 1u << 7)->collider, ids[0]);
}

TEST(RayCast2D, CollidersMoveChangeShapeAndGoAwayAtOnce) {
    PhysicsWorld2D w;
    const ColliderId2D a = w.addCollider(box({2, 2}), at({5, 0}), 0, 1);
    w.setPose(a, at({8, 0}));
    EXPECT_NEAR(w.raycast({0, 0}, {1, 0}, 20)->distance, 7, 1e-5f);
    w.setPose(a, at({8, 0}, 0, {3, 1}));
    EXPECT_NEAR(w.raycast({0, 0}, {1, 0}, 20)->distance, 5, 1e-5f) << "a new scale rebuilds the shape";
    w.setShape(a, circle(0.5f));
    EXPECT_NEAR(w.raycast({0, 0}, {1, 0}, 20)->distance, 6.5f, 1e-5f) << "circle radius times the larger scale";
    EXPECT_EQ(w.pose(a).position, Vec2(8, 0));

    w.removeCollider(a);
    EXPECT_FALSE(w.valid(a));
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 20));
    const ColliderId2D b = w.addCollider(box({2, 2}), at({5, 0}), 0, 2);
    EXPECT_NE(a, b) << "a reused slot gets a new generation";
    w.setPose(a, at({1, 0})); // the stale id is ignored
    w.removeCollider(a);
    EXPECT_TRUE(w.valid(b));
    EXPECT_EQ(w.raycast({0, 0}, {1, 0}, 20)->collider, b);
    EXPECT_EQ(w.colliderCount(), 1);
}

TEST(RayCast2D, ShapesBox2DWouldRefuseBecomeTheNearestItAccepts) {
    // Box2D asserts (this build keeps its asserts) on polygons that weld to fewer than three
    // points; these would end the program if handed over as they are.
    struct Case {
        const char* name;
        ShapeDesc2D shape;
        float distance; // of a ray from (0, -5) straight up
        float tolerance = 1e-4f;
    };
    const std::vector<Case> cases = {
        {"collinear points: their bounding box", polygon({{-1, 0}, {0, 0}, {1, 0}}), 5 - 0.5f * 0.005f},
        {"two points", polygon({{-1, -1}, {1, -1}}), 4 - 0.5f * 0.005f},
        {"no points: a tiny box at the offset", polygon({}), 5 - 0.5f * 0.005f},
        {"points closer than Box2D welds", polygon({{0, -1}, {0.001f, -1}, {0, 1}}), 4},
        {"zero box", box({0, 0}), 5 - 0.5f * 0.005f},
        // Box2D solves a circle's quadratic in single precision: a circle this small five units
        // away comes out about 3e-4 off.
        {"zero circle", circle(0), 5 - 0.5f * 0.005f, 1e-3f},
        {"nine corners keep the eight that matter most",
         polygon({{-1, -1}, {1, -1}, {1.01f, 0}, {1, 1}, {0.5f, 1.01f}, {0, 1.02f}, {-0.5f, 1.01f}, {-1, 1}, {-1.01f, 0}}), 4},
    };
    for (const Case& c : cases) {
        PhysicsWorld2D w;
        w.addCollider(c.shape, at({0, 0}), 0, 0);
        const auto h = w.raycast({0, -5}, {0, 1}, 10);
        ASSERT_TRUE(h) << c.name;
        EXPECT_NEAR(h->distance, c.distance, c.tolerance) << c.name;
    }
}

TEST(RayCast2D, KinematicCollidersMoveWithTheStepAndStaticOnesStay) {
    PhysicsWorld2D w;
    const ColliderId2D mover = w.addCollider(box({1, 1}), at({5, 0}), 0, 1);
    const ColliderId2D still = w.addCollider(box({1, 1}), at({0, 5}), 0, 2);
    w.setVelocity(mover, {0, 2}, 90); // stored until the collider is kinematic
    w.step(0.5f);
    EXPECT_EQ(w.pose(mover).position, Vec2(5, 0));
    w.setKinematic(mover, true);
    std::vector<ColliderId2D> moved;
    for (int i = 0; i < 25; ++i) w.step(0.02f);
    w.forEachMoved([&](ColliderId2D id, const Pose2D&) { moved.push_back(id); });
    EXPECT_EQ(moved, std::vector<ColliderId2D>{mover});
    EXPECT_NEAR(w.pose(mover).position.y, 1, 1e-4f);
    EXPECT_NEAR(w.pose(mover).angle, 45, 1e-3f);
    EXPECT_EQ(w.pose(still).position, Vec2(0, 5));
    // The ray sees the moved, turned box: its corner points down at x = 5.
    EXPECT_NEAR(w.raycast({5, -3}, {0, 1}, 10)->distance, 4 - std::sqrt(0.5f), 1e-4f);
    w.setKinematic(mover, false);
    w.step(0.5f);
    EXPECT_NEAR(w.pose(mover).position.y, 1, 1e-4f) << "static again: stays where it is";
}

} // namespace
} // namespace ls
