// A fan of rays gives exactly what casting each ray alone gives: random scenes of every shape,
// with starts on corners, edges, edge lines and circle outlines, shapes stacked on each other,
// fans whose first and last rays graze corners, and rays that do not form a fan at all.
#include <ls/PhysicsWorld2D.h>
#include <ls/Random.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace ls {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

struct Placed {
    ShapeDesc2D shape;
    Pose2D pose;
    int layer = 0;
    // Points on the outline, in world space: corners, or points on a circle.
    std::vector<Vec2> outline;
};

Placed randomShape(Random& rng, float spread) {
    Placed p;
    p.pose.position = {rng.range(-spread, spread), rng.range(-spread, spread)};
    p.pose.angle = rng.value() < 0.3 ? 0.0f : rng.range(-180.0f, 180.0f);
    p.layer = rng.range(0, 4);
    const int kind = rng.range(0, 3);
    if (kind == 0) {
        p.shape.type = ShapeType2D::Box;
        p.shape.size = {rng.range(0.02f, 3.0f), rng.range(0.02f, 3.0f)};
        for (Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
            p.outline.push_back(p.pose.position + rotate(c * p.shape.size * 0.5f, p.pose.angle));
    } else if (kind == 1) {
        p.shape.type = ShapeType2D::Circle;
        p.shape.radius = rng.range(0.02f, 2.0f);
        for (int i = 0; i < 4; ++i) p.outline.push_back(p.pose.position + rotate({p.shape.radius, 0}, rng.range(0.0f, 360.0f)));
        // Axis-aligned outline points, exact in float more often than not.
        p.outline.push_back(p.pose.position + Vec2(p.shape.radius, 0));
    } else {
        p.shape.type = ShapeType2D::Polygon;
        const int n = rng.range(3, 11);
        const float r = rng.range(0.05f, 2.0f);
        for (int i = 0; i < n; ++i) {
            const Vec2 v = rotate({r * rng.range(0.3f, 1.0f), 0}, rng.range(0.0f, 360.0f));
            p.shape.points.push_back(v);
            p.outline.push_back(p.pose.position + rotate(v, p.pose.angle));
        }
    }
    return p;
}

struct FanCase {
    Vec2 origin;
    float length = 1;
    uint32_t mask = PhysicsWorld2D::kAllLayers;
    std::vector<Vec2> dirs;
};

// Rays of angle start + sense * step * k, as a light builds them; the first and last may be
// turned onto an outline point.
std::vector<Vec2> fanDirs(Random& rng, int rays, float cone, const std::vector<Placed>& shapes, Vec2 origin) {
    const float start = rng.range(0.0f, 360.0f);
    const float sense = rng.value() < 0.5 ? 1.0f : -1.0f;
    const float step = cone / static_cast<float>(rays - 1);
    std::vector<Vec2> dirs;
    for (int k = 0; k < rays; ++k) {
        const float a = (start + sense * step * static_cast<float>(k)) * kDegToRad;
        dirs.emplace_back(std::sin(a), std::cos(a));
    }
    if (!shapes.empty() && rng.value() < 0.5) {
        const Placed& s = shapes[static_cast<size_t>(rng.range(0, static_cast<int>(shapes.size())))];
        const Vec2 aim = s.outline[static_cast<size_t>(rng.range(0, static_cast<int>(s.outline.size())))] - origin;
        if (aim != Vec2(0)) (rng.value() < 0.5 ? dirs.front() : dirs.back()) = aim;
    }
    return dirs;
}

FanCase randomCase(Random& rng, PhysicsWorld2D& w, std::vector<Placed>& shapes) {
    const float spread = rng.range(1.0f, 12.0f);
    const int count = rng.range(0, 40);
    for (int i = 0; i < count; ++i) {
        if (!shapes.empty() && rng.value() < 0.1) shapes.push_back(shapes.back()); // stacked: ties
        else shapes.push_back(randomShape(rng, spread));
    }
    for (size_t i = 0; i < shapes.size(); ++i) w.addCollider(shapes[i].shape, shapes[i].pose, shapes[i].layer, i);

    FanCase c;
    const double where = rng.value();
    if (shapes.empty() || where < 0.4) {
        c.origin = {rng.range(-spread, spread), rng.range(-spread, spread)};
    } else {
        const Placed& s = shapes[static_cast<size_t>(rng.range(0, static_cast<int>(shapes.size())))];
        const size_t i = static_cast<size_t>(rng.range(0, static_cast<int>(s.outline.size())));
        const Vec2 a = s.outline[i], b = s.outline[(i + 1) % s.outline.size()];
        if (where < 0.6) c.origin = a;                                         // on a corner
        else if (where < 0.75) c.origin = a + (b - a) * rng.range(0.0f, 1.0f); // on an edge
        else if (where < 0.9) c.origin = a + (a - b) * rng.range(0.1f, 3.0f);  // on an edge's line
        else c.origin = s.pose.position;                                       // inside
    }
    c.length = rng.range(0.3f, 2.5f * spread);
    if (rng.value() < 0.3) c.mask = static_cast<uint32_t>(rng.range(0, 16));
    const int sizes[] = {8, 9, 40, 361, 2000};
    const int rays = sizes[rng.range(0, 5)];
    const float cone = rng.value() < 0.5 ? 360.0f : rng.range(0.1f, 360.0f);
    c.dirs = fanDirs(rng, rays, cone, shapes, c.origin);
    return c;
}

// Compares every ray of the fan with its own cast; returns the number of rays that hit.
int expectSameAsOneByOne(const PhysicsWorld2D& w, const FanCase& c, const std::string& what, PhysicsWorld2D::FanStats* stats = nullptr) {
    std::vector<std::optional<RayHit2D>> fan(c.dirs.size());
    w.raycastFan(c.origin, c.dirs, c.length, c.mask, fan);
    if (stats) *stats = w.lastFanStats();
    int hits = 0, wrong = 0;
    for (size_t k = 0; k < c.dirs.size() && wrong < 3; ++k) {
        const auto one = w.raycast(c.origin, c.dirs[k], c.length, c.mask);
        const bool same = one.has_value() == fan[k].has_value() &&
                          (!one ||
                           (one->collider == fan[k]->collider && one->fraction == fan[k]->fraction && one->distance == fan[k]->distance &&
                            one->point == fan[k]->point && one->normal == fan[k]->normal && one->userData == fan[k]->userData));
        if (!same) {
            ++wrong;
            ADD_FAILURE() << what << " ray " << k << ": one by one "
                          << (one ? std::to_string(one->collider) + " at " + std::to_string(one->fraction) : "none") << ", fan "
                          << (fan[k] ? std::to_string(fan[k]->collider) + " at " + std::to_string(fan[k]->fraction) : "none");
        }
        hits += one ? 1 : 0;
    }
    return hits;
}

TEST(RayFan, RandomScenesGiveExactlyTheOneByOneHits) {
    Random rng(20240518);
    long rays = 0, hits = 0, tests = 0, shapes = 0;
    for (int scene = 0; scene < 600; ++scene) {
        PhysicsWorld2D w;
        std::vector<Placed> placed;
        const FanCase c = randomCase(rng, w, placed);
        PhysicsWorld2D::FanStats stats;
        hits += expectSameAsOneByOne(w, c, "scene " + std::to_string(scene), &stats);
        EXPECT_TRUE(stats.swept) << "scene " << scene;
        rays += static_cast<long>(c.dirs.size());
        tests += stats.shapeTests;
        shapes += static_cast<long>(c.dirs.size() * placed.size());
    }
    // The scenes are worth the name (neither empty nor solid), and the sweep tests a small part
    // of what testing every shape on every ray would.
    EXPECT_GT(hits, rays / 5);
    EXPECT_LT(hits, rays * 9 / 10);
    EXPECT_LT(tests, shapes / 5);
}

TEST(RayFan, RaysThatAreNoFanStillGiveTheOneByOneHits) {
    Random rng(7);
    PhysicsWorld2D w;
    std::vector<Placed> shapes;
    for (int i = 0; i < 30; ++i) {
        shapes.push_back(randomShape(rng, 6));
        w.addCollider(shapes.back().shape, shapes.back().pose, 0, static_cast<uint64_t>(i));
    }
    struct Case {
        const char* name;
        std::vector<Vec2> dirs;
        int swept = -1; // 1: must sweep, 0: must go ray by ray, -1: either
    };
    std::vector<Case> cases;
    Case random{"random directions", {}};
    for (int k = 0; k < 500; ++k) random.dirs.push_back(rotate({1, 0}, rng.range(0.0f, 360.0f)));
    cases.push_back(random);
    Case spiral{"five turns", {}, 0};
    for (int k = 0; k < 500; ++k) spiral.dirs.push_back(rotate({1, 0}, 3.6f * static_cast<float>(k)));
    cases.push_back(spiral);
    Case back{"there and back", {}, 1};
    for (int k = 0; k < 400; ++k) back.dirs.push_back(rotate({1, 0}, k < 200 ? static_cast<float>(k) : 400.0f - k));
    cases.push_back(back);
    Case gaps{"zero and huge directions among them", {}};
    for (int k = 0; k < 100; ++k)
        gaps.dirs.push_back(k % 7 == 0 ? Vec2(0) : rotate({k % 5 == 0 ? 1e30f : 1e-20f, 0}, 3.6f * static_cast<float>(k)));
    cases.push_back(gaps);
    Case few{"fewer than a sweep needs", {{1, 0}, {0, 1}, {-1, 0}}, 0};
    cases.push_back(few);
    for (const Case& c : cases) {
        FanCase f;
        f.origin = {0.1f, -0.2f};
        f.length = 9;
        f.dirs = c.dirs;
        PhysicsWorld2D::FanStats stats;
        expectSameAsOneByOne(w, f, c.name, &stats);
        if (c.swept >= 0) {
            EXPECT_EQ(stats.swept, c.swept == 1) << c.name;
        }
    }
}

} // namespace
} // namespace ls
