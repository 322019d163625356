#include "physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ls {

namespace {

// Roots of a t^2 + 2 b t + c = 0 (a > 0), lower first, without cancellation. False when none.
bool solveQuadratic(double a, double b, double c, double& t0, double& t1) {
    const double disc = b * b - a * c;
    if (disc < 0) return false;
    const double q = -(b + std::copysign(std::sqrt(disc), b));
    if (q == 0) { // b == 0 and c == 0: double root at zero
        t0 = t1 = 0;
        return true;
    }
    t0 = q / a;
    t1 = c / q;
    if (t0 > t1) std::swap(t0, t1);
    return true;
}

// Near entry of a sphere centred at `c` for a ray known to start outside it.
bool sphereEntry(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& c, double r, double& t) {
    const glm::dvec3 oc = o - c;
    double t0, t1;
    if (!solveQuadratic(1.0, glm::dot(oc, d), glm::dot(oc, oc) - r * r, t0, t1)) return false;
    t = t0;
    return true;
}

} // namespace

bool rayBox(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& half, double tMax, LocalRayHit& hit) {
    double tNear = -std::numeric_limits<double>::infinity();
    double tFar = std::numeric_limits<double>::infinity();
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        const double inv = 1.0 / d[i];
        double t1 = (-half[i] - o[i]) * inv;
        double t2 = (half[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        if (t2 < tFar) tFar = t2;
    }
    // tNear < 0: the origin is inside (or the box is behind).
    if (nearAxis < 0 || tNear > tFar || tNear < 0 || tNear > tMax) return false;
    hit.t = tNear;
    hit.normal = glm::dvec3(0);
    hit.normal[nearAxis] = d[nearAxis] > 0 ? -1.0 : 1.0;
    return true;
}

bool raySphere(const glm::dvec3& o, const glm::dvec3& d, double radius, double tMax, LocalRayHit& hit) {
    const double c = glm::dot(o, o) - radius * radius;
    if (c < 0) return false; // inside
    const double b = glm::dot(o, d);
    if (b > 0) return false; // outside and moving away
    double t0, t1;
    if (!solveQuadratic(1.0, b, c, t0, t1)) return false;
    if (t0 < 0 || t0 > tMax) return false;
    hit.t = t0;
    hit.normal = glm::normalize(o + d * t0);
    return true;
}

bool rayCapsule(const glm::dvec3& o, const glm::dvec3& d, int axis, double radius, double halfLength, double tMax, LocalRayHit& hit) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double r2 = radius * radius;
    // Inside: closer than the radius to the core segment.
    {
        glm::dvec3 rel = o;
        rel[axis] -= std::clamp(o[axis], -halfLength, halfLength);
        if (glm::dot(rel, rel) < r2) return false;
    }
    const double a = d[u] * d[u] + d[v] * d[v];
    const double c = o[u] * o[u] + o[v] * o[v] - r2;
    double capSide; // which end's sphere the ray meets first: -1 or +1
    if (a > 0) {
        double t0, t1;
        if (!solveQuadratic(a, o[u] * d[u] + o[v] * d[v], c, t0, t1)) return false; // misses the infinite cylinder
        const double y = o[axis] + t0 * d[axis];
        if (y >= -halfLength && y <= halfLength) {
            // The entry into the infinite cylinder is on the capsule's side wall. Behind the origin
            // it means the whole crossing is behind (the origin is outside, the capsule convex).
            if (t0 < 0 || t0 > tMax) return false;
            hit.t = t0;
            hit.normal = glm::dvec3(0);
            hit.normal[u] = o[u] + t0 * d[u];
            hit.normal[v] = o[v] + t0 * d[v];
            hit.normal = glm::normalize(hit.normal);
            return true;
        }
        capSide = y > 0 ? 1.0 : -1.0;
    } else {
        if (c > 0) return false; // parallel to the axis, outside the radius
        capSide = d[axis] > 0 ? -1.0 : 1.0;
    }
    glm::dvec3 centre(0);
    centre[axis] = capSide * halfLength;
    double t;
    if (!sphereEntry(o, d, centre, radius, t) || t < 0 || t > tMax) return false;
    hit.t = t;
    hit.normal = glm::normalize(o + d * t - centre);
    return true;
}

bool rayCylinder(const glm::dvec3& o, const glm::dvec3& d, int axis, double radius, double halfHeight, double tMax, LocalRayHit& hit) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double r2 = radius * radius;
    const double c = o[u] * o[u] + o[v] * o[v] - r2;
    if (c < 0 && std::abs(o[axis]) < halfHeight) return false; // inside
    double best = std::numeric_limits<double>::infinity();
    glm::dvec3 normal(0);
    // Side wall: the near root of the infinite cylinder, if it lies between the caps.
    const double a = d[u] * d[u] + d[v] * d[v];
    double t0, t1;
    if (a > 0 && solveQuadratic(a, o[u] * d[u] + o[v] * d[v], c, t0, t1) && t0 >= 0) {
        const double y = o[axis] + t0 * d[axis];
        if (y >= -halfHeight && y <= halfHeight) {
            best = t0;
            normal[u] = o[u] + t0 * d[u];
            normal[v] = o[v] + t0 * d[v];
            normal = glm::normalize(normal);
        }
    }
    // The cap facing the ray.
    if (d[axis] != 0) {
        const double side = d[axis] > 0 ? -1.0 : 1.0;
        const double t = (side * halfHeight - o[axis]) / d[axis];
        if (t >= 0 && t < best) {
            const double pu = o[u] + t * d[u], pv = o[v] + t * d[v];
            if (pu * pu + pv * pv <= r2) {
                best = t;
                normal = glm::dvec3(0);
                normal[axis] = side;
            }
        }
    }
    if (!(best <= tMax)) return false;
    hit.t = best;
    hit.normal = normal;
    return true;
}

bool rayShape(const ColliderShape& shape, const glm::dvec3& o, const glm::dvec3& d, double tMax, LocalRayHit& hit) {
    switch (shape.type) {
    case ShapeType::Box: return rayBox(o, d, shape.half, tMax, hit);
    case ShapeType::Sphere: return raySphere(o, d, shape.radius, tMax, hit);
    case ShapeType::Capsule: return rayCapsule(o, d, shape.axis, shape.radius, shape.halfLength, tMax, hit);
    case ShapeType::Cylinder: return rayCylinder(o, d, shape.axis, shape.radius, shape.halfLength, tMax, hit);
    }
    return false;
}

} // namespace ls
