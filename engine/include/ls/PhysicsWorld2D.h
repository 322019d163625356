#pragma once
// The 2D physics world (on Box2D, which stays inside the engine): box, circle and polygon
// colliders on layers, static or moved kinematically, and ray casts against a layer mask.
// Colliders are addressed by generational ids; an id kept after its collider was removed is
// detected and ignored by every call. Not thread safe: one thread owns a world.
// Box2D's ray-cast rules and the quirks of the installed version are in docs/physics2d.md.
#include <ls/Math.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ls {

enum class ShapeType2D : int { Box, Circle, Polygon };

// A shape in its owner's local xy plane, before the owner's scale.
struct ShapeDesc2D {
    ShapeType2D type = ShapeType2D::Box;
    Vec2 offset{0};           // from the owner's origin
    Vec2 size{1};             // box: full extents
    float radius = 0.5f;      // circle
    std::vector<Vec2> points; // polygon: its convex hull is used, at most 8 points are kept
};

// The owner's pose in the xy plane. angle: degrees, turning the x axis towards the y axis.
// Scale applies like a mesh's: box extents and polygon points per axis, a circle's radius by the
// larger |component|, the offset too.
struct Pose2D {
    Vec2 position{0};
    float angle = 0;
    Vec2 scale{1};
};

using ColliderId2D = int32_t;
inline constexpr ColliderId2D kNoCollider2D = -1;

struct RayHit2D {
    ColliderId2D collider = kNoCollider2D;
    uint64_t userData = 0; // the collider's
    Vec2 point{0};
    Vec2 normal{0};     // outward, unit length
    float distance = 0; // along the ray, world units
    float fraction = 0; // distance / the ray's length
};

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // Layers are 0..31 (others are clamped). A shape too small or degenerate for Box2D is
    // raised to the smallest one it accepts (docs/physics2d.md).
    ColliderId2D addCollider(const ShapeDesc2D& shape, const Pose2D& pose, int layer, uint64_t userData);
    void removeCollider(ColliderId2D id);
    // A disabled collider is out of every query and of the simulation.
    void setEnabled(ColliderId2D id, bool enabled);
    // Queries see the new pose at once.
    void setPose(ColliderId2D id, const Pose2D& pose);
    Pose2D pose(ColliderId2D id) const;
    void setShape(ColliderId2D id, const ShapeDesc2D& shape);
    void setLayer(ColliderId2D id, int layer);

    bool valid(ColliderId2D id) const;
    bool enabled(ColliderId2D id) const;
    int layer(ColliderId2D id) const;
    uint64_t userData(ColliderId2D id) const;
    int colliderCount() const;

    // Kinematic motion: the step moves the collider by these velocities (world units per
    // second, degrees per second). Turning it off leaves the collider static where it is.
    void setKinematic(ColliderId2D id, bool kinematic);
    bool kinematic(ColliderId2D id) const;
    void setVelocity(ColliderId2D id, Vec2 velocity, float angularDegreesPerSecond);

    // One fixed step of dt seconds.
    void step(float dt);
    // Kinematic colliders the last step moved, in id order, for write-back.
    void forEachMoved(const std::function<void(ColliderId2D, const Pose2D&)>& visit) const;
    // Every enabled collider with its user data, in slot order.
    void forEachEnabled(const std::function<void(ColliderId2D, uint64_t userData)>& visit) const;

    // The closest hit of the segment from origin to origin + maxDistance * dir (dir is
    // normalised; a zero dir or a non-positive length hits nothing). Box2D's rules: a ray that
    // starts inside a shape does not hit it; ties at the same fraction go to the collider added
    // first (the lower slot). layerMask bit i = layer i.
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    std::optional<RayHit2D> raycast(Vec2 origin, Vec2 dir, float maxDistance, uint32_t layerMask = kAllLayers) const;

    // out[k] = raycast(origin, dirs[k], maxDistance, layerMask) for every k, exactly (the same
    // collider, fraction, point and normal). Fast when the directions turn one way in order
    // (a fan of rays, as a light casts): the shapes are swept in angle order and each ray tests
    // only the shapes in its direction that could be nearer than what it already hit.
    void raycastFan(Vec2 origin, std::span<const Vec2> dirs, float maxDistance, uint32_t layerMask,
                    std::span<std::optional<RayHit2D>> out) const;
    // How the last fan went: swept, or cast ray by ray (too few rays, or no fan); how many
    // shape tests the sweep made.
    struct FanStats {
        bool swept = false;
        long shapeTests = 0;
    };
    const FanStats& lastFanStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ls
