#include "physics2d/ShapeBuilder2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ls::physics2d_detail {

namespace {

struct P {
    double x, y;
};
double cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Counter-clockwise convex hull without repeated or collinear points (Andrew's monotone chain).
std::vector<P> hull(std::vector<P> pts) {
    std::sort(pts.begin(), pts.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<P> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    h.resize(k - 1);
    return h;
}

double area(const std::vector<P>& h) {
    double a = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        const P& p = h[i];
        const P& q = h[(i + 1) % h.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// A corner Box2D would weld to its neighbour or find on the line between its neighbours.
bool badCorner(const std::vector<P>& h, size_t i, double& lost) {
    const size_t n = h.size();
    const P& a = h[(i + n - 1) % n];
    const P& b = h[i];
    const P& c = h[(i + 1) % n];
    lost = cross(a, b, c) / 2;
    return dist(a, b) < 3.0 * kMinHalfSize || lost <= 1e-6 * dist(a, b) * dist(b, c);
}

// Drops bad corners, then (down to Box2D's eight) the corners whose removal loses the least
// area. False when what is left is no polygon Box2D accepts.
bool simplify(std::vector<P>& h) {
    for (;;) {
        const size_t n = h.size();
        if (n < 3) return false;
        size_t drop = n;
        double least = 0, lost = 0;
        for (size_t i = 0; i < n; ++i) {
            if (badCorner(h, i, lost)) {
                drop = i;
                break;
            }
            if (n > b2_maxPolygonVertices && (drop == n || lost < least)) {
                drop = i;
                least = lost;
            }
        }
        if (drop == n) return area(h) >= 1e-6;
        h.erase(h.begin() + static_cast<std::ptrdiff_t>(drop));
    }
}

b2PolygonShape boxAround(double x0, double y0, double x1, double y1) {
    b2PolygonShape s;
    const float hx = std::max(static_cast<float>((x1 - x0) / 2), kMinHalfSize);
    const float hy = std::max(static_cast<float>((y1 - y0) / 2), kMinHalfSize);
    s.SetAsBox(hx, hy, b2Vec2(static_cast<float>((x0 + x1) / 2), static_cast<float>((y0 + y1) / 2)), 0);
    return s;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

} // namespace

const b2Shape* BuiltShape2D::get() const {
    if (const auto* p = std::get_if<b2PolygonShape>(&shape_)) return p;
    return &std::get<b2CircleShape>(shape_);
}

BuiltShape2D buildShape2D(const ShapeDesc2D& desc, Vec2 scale) {
    BuiltShape2D out;
    const double sx = finiteOr(scale.x, 1), sy = finiteOr(scale.y, 1);
    const double ox = finiteOr(desc.offset.x, 0) * sx, oy = finiteOr(desc.offset.y, 0) * sy;
    switch (desc.type) {
    case ShapeType2D::Circle: {
        b2CircleShape c;
        c.m_radius = std::max(static_cast<float>(std::abs(finiteOr(desc.radius, 0.5f)) * std::max(std::abs(sx), std::abs(sy))),
                              kMinHalfSize);
        c.m_p = b2Vec2(static_cast<float>(ox), static_cast<float>(oy));
        out.shape_ = c;
        break;
    }
    case ShapeType2D::Polygon: {
        std::vector<P> pts;
        double x0 = ox, y0 = oy, x1 = ox, y1 = oy;
        for (const Vec2& v : desc.points) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
            const P p{ox + v.x * sx, oy + v.y * sy};
            if (pts.empty()) x0 = x1 = p.x, y0 = y1 = p.y;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            pts.push_back(p);
        }
        std::vector<P> h = hull(pts);
        if (!simplify(h)) {
            out.shape_ = boxAround(x0, y0, x1, y1);
            break;
        }
        b2Vec2 vs[b2_maxPolygonVertices];
        for (size_t i = 0; i < h.size(); ++i) vs[i] = b2Vec2(static_cast<float>(h[i].x), static_cast<float>(h[i].y));
        b2PolygonShape s;
        s.Set(vs, static_cast<int32>(h.size()));
        out.shape_ = s;
        break;
    }
    case ShapeType2D::Box: {
        const double hx = std::abs(finiteOr(desc.size.x, 1) * sx) / 2, hy = std::abs(finiteOr(desc.size.y, 1) * sy) / 2;
        out.shape_ = boxAround(ox - hx, oy - hy, ox + hx, oy + hy);
        break;
    }
    }
    return out;
}

} // namespace ls::physics2d_detail
