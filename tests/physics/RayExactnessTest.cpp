// 100,000 random rays, many of them grazing silhouettes, against random boxes, spheres, capsules
// and cylinders (rotated, non-uniformly and negatively scaled, offset), checked against
// reference ray tests written here with other methods than the engine's:
//   box       Cyrus-Beck clipping against the six world-space face planes
//   sphere    the geometric method (closest approach of the centre, then the half chord)
//   capsule   golden-section search for the ray's closest approach to the core segment, then
//             bisection for where the distance to it first equals the radius
//   cylinder  the infinite cylinder from cross products (|(p - c) x a| = r), classic quadratic
//             formula, intersected with the slab between the caps
// Every hit and miss must agree, distances and points to 1e-4 of the ray length, normals to
// 1e-3 wherever the hit feature is well defined.
//
// Rays that are exactly tangent are ambiguous in any finite precision. The test measures each
// ray's clearance from every shape with signed distance functions (the closest the ray comes to
// a surface, and how far its start and its end lie from one) and draws the ray again when any
// clearance is under 1e-5 of the ray length; grazing rays are built with offsets of at least
// 2e-5 of the ray length, so they are grazing but on a known side.
#include <ls/PhysicsWorld.h>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace ls {
namespace {

using glm::dvec3;

#ifdef __SANITIZE_ADDRESS__
constexpr int kRays = 20000; // the sanitizer build is several times slower
#else
constexpr int kRays = 100000;
#endif
constexpr int kShapesPerBatch = 8;
constexpr int kRaysPerBatch = 1000;
constexpr double kDistanceTolerance = 1e-4; // of the ray length
constexpr double kClearance = 1e-5;         // of the ray length
constexpr double kInf = std::numeric_limits<double>::infinity();

class Rng {
public:
    explicit Rng(uint64_t seed) : gen_(seed) {}
    double uniform(double lo, double hi) { return lo + (hi - lo) * (double(gen_() >> 11) * 0x1.0p-53); }
    int index(int n) { return static_cast<int>(gen_() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return uniform(0, 1) < p; }
    double sign() { return chance(0.5) ? 1.0 : -1.0; }
    dvec3 unit() {
        for (;;) {
            const dvec3 v(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
            const double l = glm::length(v);
            if (l > 0.1 && l <= 1) return v / l;
        }
    }

private:
    std::mt19937_64 gen_;
};

// A unit vector perpendicular to d.
dvec3 perpendicular(const dvec3& d, Rng& rng) {
    for (;;) {
        const dvec3 v = rng.unit();
        const dvec3 p = v - d * glm::dot(v, d);
        if (glm::length(p) > 0.1) return glm::normalize(p);
    }
}

// ---- the reference -------------------------------------------------------------------------

struct Ref {
    ShapeType type = ShapeType::Box;
    bool trigger = false;
    ColliderId id = kNoCollider;
    dvec3 c{0};
    std::array<dvec3, 3> e{}; // world directions of the local axes
    dvec3 half{0};            // box
    double r = 0;             // sphere, capsule, cylinder
    double hl = 0;            // capsule: half the core segment; cylinder: half height
    int axis = 1;
    double bound = 0; // radius of a sphere around c holding the shape
};

// The scale rules, derived again from the shape description.
Ref makeRef(const ShapeDesc& s, const Pose& p) {
    Ref ref;
    ref.type = s.type;
    const glm::dquat q = glm::normalize(glm::dquat(p.rotation));
    for (int i = 0; i < 3; ++i) {
        dvec3 unitAxis(0);
        unitAxis[i] = 1;
        ref.e[i] = q * unitAxis;
    }
    const dvec3 scale(p.scale);
    ref.c = dvec3(p.position) + q * (dvec3(s.center) * scale);
    const dvec3 a = glm::abs(scale);
    ref.axis = s.axis;
    switch (s.type) {
    case ShapeType::Box:
        ref.half = glm::abs(dvec3(s.size)) * a / 2.0;
        ref.bound = glm::length(ref.half);
        break;
    case ShapeType::Sphere:
        ref.r = std::abs(double(s.radius)) * std::max({a.x, a.y, a.z});
        ref.bound = ref.r;
        break;
    case ShapeType::Capsule:
    case ShapeType::Cylinder: {
        const int k = s.axis;
        double across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != k) across = std::max(across, a[i]);
        ref.r = std::abs(double(s.radius)) * across;
        const double full = std::abs(double(s.height)) * a[k];
        ref.hl = s.type == ShapeType::Capsule ? std::max(0.0, full / 2 - ref.r) : full / 2;
        ref.bound = s.type == ShapeType::Capsule ? ref.hl + ref.r : std::hypot(ref.hl, ref.r);
        break;
    }
    }
    return ref;
}

dvec3 toLocal(const Ref& s, const dvec3& p) {
    const dvec3 v = p - s.c;
    return {glm::dot(v, s.e[0]), glm::dot(v, s.e[1]), glm::dot(v, s.e[2])};
}

dvec3 closestOnCore(const Ref& s, const dvec3& p) {
    const dvec3 a = s.c - s.e[s.axis] * s.hl, b = s.c + s.e[s.axis] * s.hl;
    const dvec3 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    const double u = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return a + ab * u;
}

// Signed distance to the surface (negative inside).
double sdf(const Ref& s, const dvec3& p) {
    switch (s.type) {
    case ShapeType::Box: {
        const dvec3 q = glm::abs(toLocal(s, p)) - s.half;
        return glm::length(glm::max(q, dvec3(0))) + std::min(std::max({q.x, q.y, q.z}), 0.0);
    }
    case ShapeType::Sphere: return glm::length(p - s.c) - s.r;
    case ShapeType::Capsule: return glm::length(p - closestOnCore(s, p)) - s.r;
    case ShapeType::Cylinder: {
        const dvec3 l = toLocal(s, p);
        double radial2 = 0;
        for (int i = 0; i < 3; ++i)
            if (i != s.axis) radial2 += l[i] * l[i];
        const double dr = std::sqrt(radial2) - s.r, da = std::abs(l[s.axis]) - s.hl;
        return std::min(std::max(dr, da), 0.0) + std::hypot(std::max(dr, 0.0), std::max(da, 0.0));
    }
    }
    return kInf;
}

// Minimum of a convex function on [lo, hi] by golden-section search: (argmin, min).
template <typename F>
std::pair<double, double> convexMinimum(F f, double lo, double hi) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = lo, b = hi;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 120 && b - a > 1e-13 * (hi - lo); ++i) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = f(x2);
        }
    }
    std::pair<double, double> best{lo, f(lo)};
    for (const double t : {hi, x1, x2})
        if (const double v = f(t); v < best.second) best = {t, v};
    return best;
}

struct RefHit {
    double t = 0;
    dvec3 normal{0};
    bool normalDefined = true; // false on an edge, where either face's normal is right
};

std::optional<RefHit> refBox(const Ref& s, const dvec3& o, const dvec3& d, double len) {
    double tEnter = -kInf, tExit = kInf, secondEnter = -kInf;
    dvec3 enterNormal(0);
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        for (const double side : {-1.0, 1.0}) {
            const dvec3 n = s.e[i] * side;
            const double dist = glm::dot(n, o - (s.c + n * s.half[i])); // > 0: outside this plane
            if (dist >= 0) inside = false;
            const double den = glm::dot(n, d);
            if (den == 0) {
                if (dist > 0) return std::nullopt;
                continue;
            }
            const double t = -dist / den;
            if (den < 0) {
                if (t > tEnter) {
                    secondEnter = tEnter;
                    tEnter = t;
                    enterNormal = n;
                } else {
                    secondEnter = std::max(secondEnter, t);
                }
            } else {
                tExit = std::min(tExit, t);
            }
        }
    }
    if (inside || tEnter > tExit || tEnter < 0 || tEnter > len) return std::nullopt;
    return RefHit{tEnter, enterNormal, tEnter - secondEnter > 1e-7 * len};
}

std::optional<RefHit> refSphere(const Ref& s, const dvec3& o, const dvec3& d, double len) {
    const dvec3 toCentre = s.c - o;
    const double tca = glm::dot(toCentre, d);
    const double d2 = glm::dot(toCentre, toCentre) - tca * tca;
    if (glm::dot(toCentre, toCentre) < s.r * s.r || tca < 0 || d2 > s.r * s.r) return std::nullopt;
    const double t = tca - std::sqrt(s.r * s.r - d2);
    if (t > len) return std::nullopt;
    return RefHit{t, glm::normalize(o + d * t - s.c)};
}

std::optional<RefHit> refCapsule(const Ref& s, const dvec3& o, const dvec3& d, double len) {
    const auto gap = [&](double t) {
        const dvec3 p = o + d * t;
        return glm::length(p - closestOnCore(s, p)) - s.r;
    };
    if (gap(0) < 0) return std::nullopt; // inside
    const auto [tMin, gapMin] = convexMinimum(gap, 0, len);
    if (gapMin > 0) return std::nullopt;
    // gap is convex, so it falls monotonically on [0, tMin]: one crossing.
    double lo = 0, hi = tMin;
    for (int i = 0; i < 200 && hi - lo > 1e-15 * len; ++i) {
        const double mid = (lo + hi) / 2;
        (gap(mid) > 0 ? lo : hi) = mid;
    }
    const dvec3 p = o + d * hi;
    return RefHit{hi, glm::normalize(p - closestOnCore(s, p))};
}

std::optional<RefHit> refCylinder(const Ref& s, const dvec3& o, const dvec3& d, double len) {
    const dvec3 a = s.e[s.axis];
    const dvec3 w0 = glm::cross(o - s.c, a), wd = glm::cross(d, a);
    const double qa = glm::dot(wd, wd), qb = 2 * glm::dot(w0, wd), qc = glm::dot(w0, w0) - s.r * s.r;
    double s0 = -kInf, s1 = kInf;
    if (qa == 0) {
        if (qc > 0) return std::nullopt;
    } else {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc < 0) return std::nullopt;
        s0 = (-qb - std::sqrt(disc)) / (2 * qa);
        s1 = (-qb + std::sqrt(disc)) / (2 * qa);
    }
    const double h0 = glm::dot(o - s.c, a), hd = glm::dot(d, a);
    double u0 = -kInf, u1 = kInf;
    if (hd == 0) {
        if (std::abs(h0) > s.hl) return std::nullopt;
    } else {
        u0 = (-s.hl - h0) / hd;
        u1 = (s.hl - h0) / hd;
        if (u0 > u1) std::swap(u0, u1);
    }
    if (qc < 0 && std::abs(h0) < s.hl) return std::nullopt; // inside
    const double enter = std::max(s0, u0), exit = std::min(s1, u1);
    if (enter > exit || enter < 0 || enter > len) return std::nullopt;
    RefHit hit;
    hit.t = enter;
    hit.normalDefined = std::abs(s0 - u0) > 1e-7 * len;
    if (s0 > u0) {
        const dvec3 v = o + d * enter - s.c;
        hit.normal = glm::normalize(v - a * glm::dot(v, a));
    } else {
        hit.normal = hd > 0 ? -a : a;
    }
    return hit;
}

std::optional<RefHit> refRay(const Ref& s, const dvec3& o, const dvec3& d, double len) {
    switch (s.type) {
    case ShapeType::Box: return refBox(s, o, d, len);
    case ShapeType::Sphere: return refSphere(s, o, d, len);
    case ShapeType::Capsule: return refCapsule(s, o, d, len);
    case ShapeType::Cylinder: return refCylinder(s, o, d, len);
    }
    return std::nullopt;
}

// Distance from the segment [o, o + d len] to the shape's bounding sphere centre.
double segmentDistance(const dvec3& o, const dvec3& d, double len, const dvec3& p) {
    const double t = std::clamp(glm::dot(p - o, d), 0.0, len);
    return glm::length(o + d * t - p);
}

// True when the ray's hit or miss, or its cut-off, on this shape is too close to call.
bool ambiguous(const Ref& s, const dvec3& o, const dvec3& d, double len) {
    const double margin = kClearance * len;
    if (segmentDistance(o, d, len, s.c) > s.bound + 2 * margin) return false;
    if (std::abs(sdf(s, o)) < margin || std::abs(sdf(s, o + d * len)) < margin) return true;
    const auto [t, closest] = convexMinimum([&](double u) { return sdf(s, o + d * u); }, 0, len);
    (void)t;
    return std::abs(closest) < margin;
}

// ---- random scenes and rays ----------------------------------------------------------------

ShapeDesc randomShape(Rng& rng) {
    ShapeDesc s;
    s.type = static_cast<ShapeType>(rng.index(4));
    if (rng.chance(0.3)) s.center = Vec3(rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5));
    s.size = Vec3(rng.uniform(0.1, 3), rng.uniform(0.1, 3), rng.uniform(0.1, 3));
    s.radius = static_cast<float>(rng.uniform(0.05, 1.5));
    s.height = static_cast<float>(rng.uniform(0.0, 4));
    s.axis = rng.index(3);
    return s;
}

Pose randomPose(Rng& rng) {
    Pose p;
    p.position = Vec3(rng.uniform(-4, 4), rng.uniform(-4, 4), rng.uniform(-4, 4));
    const dvec3 axis = rng.unit();
    p.rotation = glm::angleAxis(static_cast<float>(rng.uniform(0, 2 * std::numbers::pi)), Vec3(axis));
    const auto component = [&] { return static_cast<float>(rng.uniform(0.3, 2) * (rng.chance(0.15) ? -1 : 1)); };
    p.scale = rng.chance(0.2) ? Vec3(component()) : Vec3(component(), component(), component());
    return p;
}

// A point on the silhouette of the shape seen along d, pushed sideways (perpendicular to d) by
// `offset`: outwards when positive.
dvec3 silhouettePoint(const Ref& s, const dvec3& d, double offset, Rng& rng) {
    switch (s.type) {
    case ShapeType::Sphere: {
        const dvec3 u = perpendicular(d, rng);
        return s.c + u * (s.r + offset);
    }
    case ShapeType::Capsule: {
        const dvec3 a = s.e[s.axis];
        const dvec3 across = glm::cross(d, a);
        if (glm::length(across) > 0.05 && rng.chance(0.6)) { // along the side
            const dvec3 core = s.c + a * (s.hl * rng.uniform(-1, 1));
            return core + glm::normalize(across) * (rng.sign() * (s.r + offset));
        }
        const dvec3 end = s.c + a * (s.hl * rng.sign()); // round an end
        return end + perpendicular(d, rng) * (s.r + offset);
    }
    case ShapeType::Box: {
        // An edge between a face turned towards d and one turned away.
        for (;;) {
            const int i = rng.index(3), j = (i + 1 + rng.index(2)) % 3, k = 3 - i - j;
            const double si = rng.sign(), sj = rng.sign();
            if ((glm::dot(s.e[i], d) * si) * (glm::dot(s.e[j], d) * sj) > 0) continue;
            const dvec3 edgePoint = s.c + s.e[i] * (si * s.half[i]) + s.e[j] * (sj * s.half[j]) + s.e[k] * (s.half[k] * rng.uniform(-1, 1));
            dvec3 out = glm::cross(s.e[k], d);
            if (glm::length(out) < 0.05) continue;
            out = glm::normalize(out);
            if (glm::dot(out, edgePoint - s.c) < 0) out = -out;
            return edgePoint + out * offset;
        }
    }
    case ShapeType::Cylinder: {
        const dvec3 a = s.e[s.axis];
        const dvec3 across = glm::cross(d, a);
        if (glm::length(across) > 0.05 && rng.chance(0.5)) { // a side line
            return s.c + a * (s.hl * rng.uniform(-1, 1)) + glm::normalize(across) * (rng.sign() * (s.r + offset));
        }
        // A point of a rim where the cap and the side face opposite ways along d.
        const dvec3 b1 = s.e[(s.axis + 1) % 3], b2 = s.e[(s.axis + 2) % 3];
        const double capSide = rng.sign();
        const double phi = rng.uniform(0, 2 * std::numbers::pi);
        dvec3 radial = b1 * std::cos(phi) + b2 * std::sin(phi);
        if (glm::dot(radial, d) * glm::dot(a * capSide, d) > 0) radial = -radial;
        const dvec3 rim = s.c + a * (capSide * s.hl) + radial * s.r;
        dvec3 out = glm::cross(glm::cross(radial, a), d); // the rim tangent crossed with d
        if (glm::length(out) < 0.05) return rim + radial * offset;
        out = glm::normalize(out);
        if (glm::dot(out, rim - s.c) < 0) out = -out;
        return rim + out * offset;
    }
    }
    return s.c;
}

// A point inside the shape's bounding box, inside the shape or not.
dvec3 nearPoint(const Ref& s, Rng& rng) {
    return s.c + dvec3(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1)) * (s.bound * 1.1);
}

struct Ray {
    Vec3 origin{0}, dir{0};
    float length = 0;
    bool grazing = false;
};

Ray randomRay(const std::vector<Ref>& shapes, Rng& rng) {
    const Ref& target = shapes[static_cast<size_t>(rng.index(static_cast<int>(shapes.size())))];
    Ray ray;
    const double kind = rng.uniform(0, 1);
    dvec3 d = rng.unit(), o;
    double len;
    if (kind < 0.5) { // grazing a silhouette, on either side
        const double distance = rng.uniform(1, 15);
        len = distance * rng.uniform(1.05, 2.5);
        const double offset = rng.sign() * len * std::pow(10.0, rng.uniform(-4.7, -2));
        o = silhouettePoint(target, d, offset, rng) - d * distance;
        ray.grazing = true;
    } else if (kind < 0.8) { // aimed at or near the shape, sometimes cut short
        const dvec3 p = nearPoint(target, rng);
        const double distance = rng.uniform(0.5, 15);
        o = p - d * distance;
        len = distance * rng.uniform(0.5, 2.5);
    } else if (kind < 0.9) { // starting near or inside the shape
        o = nearPoint(target, rng);
        len = rng.uniform(0.5, 20);
    } else { // anywhere
        o = dvec3(rng.uniform(-10, 10), rng.uniform(-10, 10), rng.uniform(-10, 10));
        len = rng.uniform(1, 30);
    }
    // The engine takes floats: round here so the reference sees exactly the same ray. The
    // direction is handed over unnormalised, scaled by some factor.
    const double stretch = rng.uniform(0.2, 5);
    ray.origin = Vec3(o);
    ray.dir = Vec3(d * stretch);
    ray.length = static_cast<float>(len);
    return ray;
}

TEST(PhysicsRayExactness, RandomAndGrazingRaysMatchTheReference) {
    Rng rng(20240611);
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    std::vector<Ref> shapes;
    int accepted = 0, redrawn = 0, hits = 0, misses = 0, grazingHits = 0, grazingMisses = 0;
    std::array<int, 4> hitsByType{};
    int failures = 0;
    constexpr int kMaxFailures = 20;

    while (accepted < kRays && failures < kMaxFailures) {
        // A new scene of colliders, reusing ids, removing and re-adding some.
        shapes.clear();
        for (int i = 0; i < kShapesPerBatch; ++i) {
            const ShapeDesc desc = randomShape(rng);
            const Pose pose = randomPose(rng);
            const bool trigger = rng.chance(0.1);
            if (static_cast<int>(ids.size()) <= i) {
                ids.push_back(world.addCollider(desc, pose, rng.index(2), trigger, 0));
            } else if (rng.chance(0.3)) {
                world.removeCollider(ids[i]);
                ids[i] = world.addCollider(desc, pose, rng.index(2), trigger, 0);
            } else {
                world.setShape(ids[i], desc);
                world.setPose(ids[i], pose);
                world.setTrigger(ids[i], trigger);
            }
            Ref ref = makeRef(desc, pose);
            ref.trigger = trigger;
            ref.id = ids[i];
            shapes.push_back(ref);
        }

        for (int r = 0; r < kRaysPerBatch && accepted < kRays && failures < kMaxFailures; ++r) {
            const Ray ray = randomRay(shapes, rng);
            const dvec3 o(ray.origin), d = glm::normalize(dvec3(ray.dir));
            const double len = ray.length;
            if (std::any_of(shapes.begin(), shapes.end(), [&](const Ref& s) { return ambiguous(s, o, d, len); })) {
                ++redrawn;
                --r;
                continue;
            }
            ++accepted;

            struct Expected {
                const Ref* shape;
                RefHit hit;
            };
            std::vector<Expected> expected;
            for (const Ref& s : shapes) {
                if (s.trigger) continue;
                if (const auto h = refRay(s, o, d, len)) expected.push_back({&s, *h});
            }
            std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) { return a.hit.t < b.hit.t; });
            (expected.empty() ? misses : hits)++;
            if (ray.grazing) (expected.empty() ? grazingMisses : grazingHits)++;
            for (const Expected& e : expected) hitsByType[static_cast<size_t>(e.shape->type)]++;

            const double tol = kDistanceTolerance * len;
            const auto check = [&](const RayHit& got, const Expected& want) {
                bool ok = got.collider == want.shape->id;
                ok = ok && std::abs(got.distance - want.hit.t) <= tol;
                ok = ok && glm::length(dvec3(got.point) - (o + d * want.hit.t)) <= tol;
                ok = ok && std::abs(glm::length(got.normal) - 1.0f) < 1e-4f;
                if (want.hit.normalDefined) ok = ok && glm::length(dvec3(got.normal) - want.hit.normal) < 1e-3;
                else ok = ok && glm::dot(dvec3(got.normal), d) < 0;
                return ok;
            };

            const std::vector<RayHit> all = world.raycastAll(ray.origin, ray.dir, ray.length, ~0u);
            bool ok = all.size() == expected.size();
            for (size_t i = 0; ok && i < all.size(); ++i) {
                // Near-equal distances on two shapes may come in either order.
                const auto same = std::find_if(expected.begin(), expected.end(),
                                               [&](const Expected& e) { return e.shape->id == all[i].collider; });
                ok = same != expected.end() && check(all[i], *same) && std::abs(all[i].distance - expected[i].hit.t) <= tol;
            }
            const std::optional<RayHit> first = world.raycast(ray.origin, ray.dir, ray.length, ~0u);
            ok = ok && first.has_value() == !expected.empty();
            if (ok && first) {
                const auto same = std::find_if(expected.begin(), expected.end(),
                                               [&](const Expected& e) { return e.shape->id == first->collider; });
                ok = same != expected.end() && check(*first, *same) && std::abs(first->distance - expected[0].hit.t) <= tol;
            }
            if (!ok) {
                ++failures;
                ADD_FAILURE() << "ray " << accepted << " origin (" << o.x << ", " << o.y << ", " << o.z << ") dir (" << d.x << ", " << d.y
                              << ", " << d.z << ") length " << len << ": expected " << expected.size() << " hits, engine " << all.size()
                              << (expected.empty() ? "" : ", nearest ") << (expected.empty() ? 0.0 : expected[0].hit.t) << " type "
                              << (expected.empty() ? -1 : static_cast<int>(expected[0].shape->type))
                              << (all.empty() ? "" : ", engine nearest ") << (all.empty() ? 0.0f : all[0].distance);
            }
        }
    }
    EXPECT_EQ(accepted, kRays);
    // The mix must really hold many hits, misses and grazing rays on both sides, on every type.
    EXPECT_GT(hits, kRays / 5);
    EXPECT_GT(misses, kRays / 5);
    EXPECT_GT(grazingHits, kRays / 8);
    EXPECT_GT(grazingMisses, kRays / 8);
    for (const int n : hitsByType) EXPECT_GT(n, kRays / 20);
    EXPECT_LT(redrawn, kRays / 20);
    RecordProperty("redrawn", redrawn);
    std::printf("rays %d: hits %d, misses %d, grazing hits %d, grazing misses %d, redrawn as ambiguous %d\n", accepted, hits, misses,
                grazingHits, grazingMisses, redrawn);
}

} // namespace
} // namespace ls
