#include "physics2d/RayFan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace ls::physics2d_detail {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Box2D works in single precision. Every margin below is this many float rounding units of the
// scene's coordinate size, far more than the few roundings Box2D's shape tests make, so a shape
// left out of a ray's tests can never be what Box2D reports for it.
constexpr double kErrorScale = 256.0 / 16777216.0;
// Extents wider than this (radians) are not worth narrowing: the shape takes every ray.
constexpr double kWidestExtent = 3.0;
constexpr size_t kFewestRays = 8;

struct D2 {
    double x = 0, y = 0;
};
D2 operator-(D2 a, D2 b) { return {a.x - b.x, a.y - b.y}; }
double dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
double cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
double length(D2 a) { return std::hypot(a.x, a.y); }
D2 rotated(D2 a, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {c * a.x - s * a.y, s * a.x + c * a.y};
}
D2 d2(const b2Vec2& v) { return {v.x, v.y}; }

// A monotone stand-in for the angle of (x, y) from the +x axis, counter-clockwise: 0..4 for one
// turn, one unit per quadrant. No trigonometry, so it is cheap for every ray.
double diamond(double x, double y) {
    if (y >= 0) {
        if (x >= 0) return x + y > 0 ? y / (x + y) : 0;
        return 1 - x / (y - x);
    }
    if (x < 0) return 2 - y / (-x - y);
    return 3 + x / (x - y);
}

double segmentDistance(D2 p, D2 a, D2 b) {
    const D2 ab = b - a;
    const double len2 = dot(ab, ab);
    const double t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return length(p - D2{a.x + t * ab.x, a.y + t * ab.y});
}

// Angles of the rays in the fan's own sense, measured from the first ray and unwrapped so they
// grow (give or take rounding) along the fan.
struct FanAngles {
    D2 first;
    double sense = 1;
    std::vector<double> angle, prefixMax, suffixMin;

    double of(D2 v) const { return diamond(dot(first, v), sense * cross(first, v)); }

    bool build(const b2Vec2& p1, std::span<const b2Vec2> p2, std::span<const uint8_t> valid) {
        const size_t n = p2.size();
        const D2 o = d2(p1);
        size_t k0 = 0;
        while (k0 < n && !valid[k0]) ++k0;
        if (k0 == n) return false;
        first = d2(p2[k0]) - o;
        first = {first.x / length(first), first.y / length(first)};
        // Which way the rays turn: the rays have one length, so a sum of cross products of rays
        // some way apart tells. (A wrong guess would only make the sweep slow, not wrong.)
        const size_t stride = std::max<size_t>(1, n / 64);
        double turning = 0;
        for (size_t k = k0; k + stride < n; k += stride)
            if (valid[k] && valid[k + stride]) turning += cross(d2(p2[k]) - o, d2(p2[k + stride]) - o);
        sense = turning < 0 ? -1 : 1;
        angle.resize(n);
        double last = 0, turns = 0;
        bool growing = true;
        for (size_t k = 0; k < n; ++k) {
            if (k >= k0 && valid[k]) {
                double a = of(d2(p2[k]) - o) + 4 * turns;
                if (a < last - 2) {
                    turns += 1;
                    a += 4;
                } else if (a > last + 2) {
                    turns -= 1;
                    a -= 4;
                }
                growing = growing && a >= last;
                last = a;
            }
            angle[k] = last;
        }
        if (growing) {
            // Sorted already: the searches can use the angles themselves.
            lowSearch = highSearch = angle;
        } else {
            prefixMax.resize(n);
            suffixMin.resize(n);
            double hi = -kInf;
            for (size_t k = 0; k < n; ++k) prefixMax[k] = hi = std::max(hi, angle[k]);
            double lo = kInf;
            for (size_t k = n; k-- > 0;) suffixMin[k] = lo = std::min(lo, angle[k]);
            lowSearch = prefixMax;
            highSearch = suffixMin;
        }
        return highest() - lowest() <= 8;
    }

    // Searched for the first ray at or past an angle (the highest angle so far, rising) and
    // for the last ray at or before one (the lowest angle from there on, rising).
    std::span<const double> lowSearch, highSearch;
    double lowest() const { return highSearch.front(); }
    double highest() const { return lowSearch.back(); }
};

// What the sweep knows of one shape as seen from the rays' start.
struct Seen {
    size_t shape = 0;
    double nearest = 0; // no ray can hit it closer than this (world units)
    bool everyRay = false;
    D2 toward;               // unit vector into the extent
    double from = 0, to = 0; // extent in radians, counter-clockwise from toward
};

// False when the rays start inside the shape (Box2D never reports it then).
bool seePolygon(const b2PolygonShape& poly, const b2Transform& xf, D2 o, double rayLength, Seen& seen) {
    const double c = xf.q.c, s = xf.q.s;
    const D2 p = d2(xf.p);
    D2 w[b2_maxPolygonVertices], nrm[b2_maxPolygonVertices];
    double reach = 0;
    const int n = poly.m_count;
    D2 mid;
    for (int i = 0; i < n; ++i) {
        const D2 v = d2(poly.m_vertices[i]), m = d2(poly.m_normals[i]);
        w[i] = {p.x + c * v.x - s * v.y, p.y + s * v.x + c * v.y};
        nrm[i] = {c * m.x - s * m.y, s * m.x + c * m.y};
        reach = std::max(reach, std::abs(v.x) + std::abs(v.y));
        mid.x += w[i].x / n;
        mid.y += w[i].y / n;
    }
    const double err = kErrorScale * (std::abs(o.x) + std::abs(o.y) + std::abs(p.x) + std::abs(p.y) + reach + rayLength);
    double outside = -kInf, nearestLine = kInf, farthest = 0, nearest = kInf;
    for (int i = 0; i < n; ++i) {
        const double side = dot(nrm[i], o - w[i]);
        outside = std::max(outside, side);
        nearestLine = std::min(nearestLine, std::abs(side));
        farthest = std::max(farthest, length(w[i] - o));
        nearest = std::min(nearest, segmentDistance(o, w[i], w[(i + 1) % n]));
    }
    if (outside < -err) return false;
    if (outside <= err) {
        seen.everyRay = true;
        seen.nearest = -kInf;
        return true;
    }
    // A ray grazing an edge whose line passes near the start gets a fraction with a large error.
    seen.nearest = nearestLine > err ? nearest - err * (1 + farthest / nearestLine) : -kInf;
    const D2 towards = mid - o;
    seen.toward = {towards.x / length(towards), towards.y / length(towards)};
    double from = kInf, to = -kInf;
    for (int i = 0; i < n; ++i) {
        const D2 r = w[i] - o;
        const double a = std::atan2(cross(seen.toward, r), dot(seen.toward, r));
        const double margin = err / std::max(length(r), 1e-300) + 1e-9;
        from = std::min(from, a - margin);
        to = std::max(to, a + margin);
    }
    seen.from = from;
    seen.to = to;
    seen.everyRay = to - from > kWidestExtent;
    return true;
}

bool seeCircle(const b2CircleShape& circle, const b2Transform& xf, D2 o, double rayLength, Seen& seen) {
    const double c = xf.q.c, s = xf.q.s;
    const D2 p = d2(xf.p), m = d2(circle.m_p);
    const D2 centre{p.x + c * m.x - s * m.y, p.y + s * m.x + c * m.y};
    const double r = circle.m_radius;
    const double err = kErrorScale *
                       (std::abs(o.x) + std::abs(o.y) + std::abs(p.x) + std::abs(p.y) + std::abs(m.x) + std::abs(m.y) + r + rayLength);
    const D2 sv = centre - o;
    const double dist = length(sv);
    if (dist < r - err) return false;
    if (dist <= r + err) {
        seen.everyRay = true;
        seen.nearest = -kInf;
        return true;
    }
    // Near a tangent Box2D's square root loses about half the digits.
    seen.nearest = dist - r - err - 1e-3 * dist;
    seen.toward = {sv.x / dist, sv.y / dist};
    const double tangent = std::sqrt(std::max(dist * dist - r * r, 0.0));
    const double half = std::asin(std::min(r / dist, 1.0));
    const double margin = tangent > 0 ? 4 * err * (dist / (r * tangent) + 1 / tangent) + 1e-9 : kInf;
    seen.from = -half - margin;
    seen.to = half + margin;
    seen.everyRay = seen.to - seen.from > kWidestExtent;
    return true;
}

struct Best {
    float fraction = std::numeric_limits<float>::infinity();
    int slot = std::numeric_limits<int>::max();
    int shape = -1;
    float distance = std::numeric_limits<float>::infinity(); // of the hit so far, world units
    b2Vec2 normal{0, 0};
};

// Rays per tile of the sweep's coarse test.
constexpr size_t kTile = 32;

} // namespace

struct FanScratch {
    FanAngles fan;
    std::vector<Seen> seen;
    std::vector<Best> best;
    std::vector<double> tileFar;
};
void FanScratchDeleter::operator()(FanScratch* s) const { delete s; }
FanScratchPtr makeFanScratch() { return FanScratchPtr(new FanScratch); }

bool sweepFan(const b2Vec2& p1, std::span<const b2Vec2> p2, std::span<const uint8_t> valid, float length, std::span<const FanShape> shapes,
              std::span<std::optional<RayHit2D>> out, long& shapeTests, FanScratch& scratch) {
    const size_t n = p2.size();
    if (n < kFewestRays) return false;
    FanAngles& fan = scratch.fan;
    if (!fan.build(p1, p2, valid)) return false;

    const D2 o = d2(p1);
    std::vector<Seen>& seen = scratch.seen;
    seen.clear();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const b2Fixture& f = *shapes[i].fixture;
        const b2Transform& xf = f.GetBody()->GetTransform();
        Seen s;
        s.shape = i;
        bool reachable = false;
        if (f.GetType() == b2Shape::e_polygon) reachable = seePolygon(*static_cast<const b2PolygonShape*>(f.GetShape()), xf, o, length, s);
        else if (f.GetType() == b2Shape::e_circle)
            reachable = seeCircle(*static_cast<const b2CircleShape*>(f.GetShape()), xf, o, length, s);
        else s.everyRay = reachable = true; // other shape kinds: Box2D decides for every ray
        if (reachable && s.nearest <= length) seen.push_back(s);
    }
    std::sort(seen.begin(), seen.end(), [&](const Seen& a, const Seen& b) {
        return a.nearest < b.nearest || (a.nearest == b.nearest && shapes[a.shape].slot < shapes[b.shape].slot);
    });

    // Rays that cannot hit anything start nearer than any shape, so they are never tested.
    std::vector<Best>& best = scratch.best;
    best.assign(n, Best{});
    for (size_t k = 0; k < n; ++k)
        if (!valid[k]) best[k].distance = -kInf;
    // The farthest closest-hit-so-far of each tile of rays: a shape beyond it skips the tile.
    std::vector<double>& tileFar = scratch.tileFar;
    tileFar.assign((n + kTile - 1) / kTile, kInf);
    auto sweepRange = [&](const Seen& s, double from, double to) {
        const auto k0 = static_cast<size_t>(std::lower_bound(fan.lowSearch.begin(), fan.lowSearch.end(), from) - fan.lowSearch.begin());
        const auto k1 = static_cast<size_t>(std::upper_bound(fan.highSearch.begin(), fan.highSearch.end(), to) - fan.highSearch.begin());
        if (k0 >= k1) return;
        const FanShape& shape = shapes[s.shape];
        b2RayCastInput input;
        input.p1 = p1;
        input.maxFraction = 1.0f;
        for (size_t t = k0 / kTile; t <= (k1 - 1) / kTile; ++t) {
            if (s.nearest > tileFar[t]) continue;
            const size_t lo = std::max(k0, t * kTile), hi = std::min(k1, (t + 1) * kTile);
            bool changed = false;
            for (size_t k = lo; k < hi; ++k) {
                Best& b = best[k];
                if (s.nearest > b.distance || fan.angle[k] < from || fan.angle[k] > to) continue;
                input.p2 = p2[k];
                ++shapeTests;
                b2RayCastOutput hit;
                if (!shape.fixture->RayCast(&hit, input, 0) || !better(hit.fraction, shape.slot, b.fraction, b.slot)) continue;
                b.fraction = hit.fraction;
                b.slot = shape.slot;
                b.shape = static_cast<int>(s.shape);
                b.distance = std::max(hit.fraction, 0.0f) * length;
                b.normal = hit.normal;
                changed = true;
            }
            if (changed) {
                double far = -kInf;
                const size_t end = std::min(n, (t + 1) * kTile);
                for (size_t k = t * kTile; k < end; ++k) far = std::max(far, static_cast<double>(best[k].distance));
                tileFar[t] = far;
            }
        }
    };
    for (const Seen& s : seen) {
        if (s.everyRay) {
            sweepRange(s, fan.lowest(), fan.highest());
            continue;
        }
        double a = fan.of(rotated(s.toward, s.from)), b = fan.of(rotated(s.toward, s.to));
        if (fan.sense < 0) std::swap(a, b);
        if (b < a) b += 4;
        // The extent once per turn of the fan it can meet.
        for (double lift = std::floor((fan.lowest() - b) / 4) * 4; a + lift <= fan.highest(); lift += 4)
            if (b + lift >= fan.lowest()) sweepRange(s, a + lift, b + lift);
    }

    for (size_t k = 0; k < n; ++k) {
        const Best& b = best[k];
        if (b.shape < 0) {
            out[k].reset();
            continue;
        }
        const FanShape& shape = shapes[static_cast<size_t>(b.shape)];
        out[k] = makeHit(shape.id, shape.userData, p1, p2[k], length, b.fraction, b.normal);
    }
    return true;
}

} // namespace ls::physics2d_detail
