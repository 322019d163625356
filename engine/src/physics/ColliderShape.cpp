#include "physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {

double atLeastMin(double v) { return std::isfinite(v) ? std::max(v, ColliderShape::kMinSize) : ColliderShape::kMinSize; }

// Bullet's default margin is 4 cm and lives inside the box and cylinder extents; small shapes
// need a thinner one or their rounded corners grow out of proportion.
btScalar marginFor(double smallestHalf) { return static_cast<btScalar>(std::min(0.04, 0.2 * smallestHalf)); }

} // namespace

ColliderShape ColliderShape::bake(const ShapeDesc& desc, const Vec3& scale) {
    const glm::dvec3 s = glm::abs(glm::dvec3(scale));
    ColliderShape out;
    out.type = desc.type;
    out.axis = std::clamp(desc.axis, 0, 2);
    switch (desc.type) {
    case ShapeType::Box: {
        const glm::dvec3 half = glm::abs(glm::dvec3(desc.size)) * s * 0.5;
        out.half = {atLeastMin(half.x), atLeastMin(half.y), atLeastMin(half.z)};
        break;
    }
    case ShapeType::Sphere: out.radius = atLeastMin(std::abs(double(desc.radius)) * std::max({s.x, s.y, s.z})); break;
    case ShapeType::Capsule:
    case ShapeType::Cylinder: {
        const int a = out.axis;
        const double across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
        out.radius = atLeastMin(std::abs(double(desc.radius)) * across);
        const double halfHeight = std::abs(double(desc.height)) * s[a] * 0.5;
        if (desc.type == ShapeType::Capsule) out.halfLength = std::isfinite(halfHeight) ? std::max(0.0, halfHeight - out.radius) : 0.0;
        else out.halfLength = atLeastMin(halfHeight);
        break;
    }
    }
    return out;
}

std::unique_ptr<btCollisionShape> ColliderShape::makeBulletShape() const {
    const auto f = [](double v) { return static_cast<btScalar>(v); };
    switch (type) {
    case ShapeType::Box: {
        auto box = std::make_unique<btBoxShape>(btVector3(f(half.x), f(half.y), f(half.z)));
        box->setMargin(marginFor(std::min({half.x, half.y, half.z})));
        return box;
    }
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(f(radius));
    case ShapeType::Capsule: {
        const btScalar r = f(radius), h = f(2 * halfLength);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case ShapeType::Cylinder: {
        btVector3 ext(f(radius), f(radius), f(radius));
        ext[axis] = f(halfLength);
        std::unique_ptr<btCylinderShape> cyl;
        if (axis == 0) cyl = std::make_unique<btCylinderShapeX>(ext);
        else if (axis == 2) cyl = std::make_unique<btCylinderShapeZ>(ext);
        else cyl = std::make_unique<btCylinderShape>(ext);
        cyl->setMargin(marginFor(std::min(radius, halfLength)));
        return cyl;
    }
    }
    return std::make_unique<btSphereShape>(f(radius));
}

} // namespace ls
