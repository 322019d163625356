#pragma once
// A collider's primitive with the owner's scale baked in: the exact geometry the ray tests use
// and the Bullet shape the simulation uses are made from the same numbers.
#include <ls/PhysicsWorld.h>

#include <glm/vec3.hpp>

#include <memory>

class btCollisionShape;

namespace ls {

// Centred at the origin of its own frame, aligned with its axes, in world units.
struct ColliderShape {
    ShapeType type = ShapeType::Box;
    int axis = 1;            // capsule/cylinder axis: 0 x, 1 y, 2 z
    glm::dvec3 half{0.5};    // box half extents
    double radius = 0.5;     // sphere, capsule, cylinder
    double halfLength = 0.5; // capsule: half the segment between the cap centres; cylinder: half height

    // Smallest dimension accepted; zero or negative sizes are raised to it.
    static constexpr double kMinSize = 1e-4;

    static ColliderShape bake(const ShapeDesc& desc, const Vec3& scale);
    // The shape frame's offset from the owner, in the owner's rotated-but-unscaled space.
    static Vec3 scaledCenter(const ShapeDesc& desc, const Vec3& scale) { return desc.center * scale; }

    std::unique_ptr<btCollisionShape> makeBulletShape() const;
};

} // namespace ls
