#pragma once
// The physics world: colliders, rigid bodies (simulated by Bullet) and exact ray queries.
// It knows nothing about scene objects; colliders are addressed by generational ids, so an id
// kept after its collider was removed is detected and ignored by every call.
// Not thread safe: one thread owns a world and everything it does.
#include <ls/Math.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ls {

enum class ShapeType : int { Box, Sphere, Capsule, Cylinder };

// A primitive in its owner's local space, before the owner's scale.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vec3 center{0};      // offset in the owner's local space
    Vec3 size{1};        // box: full extents
    float radius = 0.5f; // sphere, capsule, cylinder
    float height = 2.0f; // capsule/cylinder: full height along the axis (a capsule's includes its caps)
    int axis = 1;        // capsule/cylinder axis: 0 x, 1 y, 2 z
};

using ColliderId = int32_t;
inline constexpr ColliderId kNoCollider = -1;

// The owner's transform. Scale applies to the collider as it does to a mesh: a box's extents per
// axis; a sphere's radius by the largest |scale| component; a capsule's or cylinder's radius by the
// larger of the two components across its axis and its height by the component along it; the
// centre offset is scaled too.
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

struct RayHit {
    ColliderId collider = kNoCollider;
    Vec3 point{0};
    Vec3 normal{0}; // outward, unit length, world space
    float distance = 0;
};

// One overlap between a trigger and another collider. When both are triggers the pair is still
// reported once, with `trigger` the lower id and `otherIsTrigger` set.
struct TriggerPair {
    ColliderId trigger = kNoCollider;
    ColliderId other = kNoCollider;
    bool otherIsTrigger = false;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld(); // every Bullet object dies with the world
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders. Without a body a collider is static: it stays where setPose puts it.
    // Layers are 0..31 (others are clamped). Returns kNoCollider when the world is full.
    ColliderId addCollider(const ShapeDesc& shape, const Pose& pose, int layer, bool isTrigger, uint64_t userData);
    void removeCollider(ColliderId id);
    // A disabled collider (and its body) is out of every query and of the simulation.
    void setEnabled(ColliderId id, bool enabled);
    // Static and kinematic colliders follow at once (queries see the new place immediately);
    // a dynamic body is teleported and keeps its velocity.
    void setPose(ColliderId id, const Pose& pose);
    Pose pose(ColliderId id) const; // for dynamic bodies, the simulated pose
    void setShape(ColliderId id, const ShapeDesc& shape);
    void setLayer(ColliderId id, int layer);
    void setTrigger(ColliderId id, bool isTrigger);

    bool valid(ColliderId id) const;
    bool enabled(ColliderId id) const;
    int layer(ColliderId id) const;
    bool isTrigger(ColliderId id) const;
    ShapeDesc shape(ColliderId id) const;
    uint64_t userData(ColliderId id) const;
    int colliderCount() const;

    // Rigid bodies: at most one per collider, added and removed at run time. Removing the body
    // leaves the collider static where the body last was.
    struct BodyDesc {
        float mass = 1;
        float drag = 0;            // linear velocity decays as exp(-drag * t)
        float angularDrag = 0.05f; // angular velocity decays as exp(-angularDrag * t)
        bool useGravity = true;
        bool isKinematic = false; // moved by setPose only; pushes dynamic bodies
    };
    void addBody(ColliderId id, const BodyDesc& body);
    void removeBody(ColliderId id);
    bool hasBody(ColliderId id) const;
    void setBody(ColliderId id, const BodyDesc& body);
    BodyDesc body(ColliderId id) const;

    // Velocities of the body's centre (the shape's centre), world space; zero without a body.
    // Setting them is ignored for kinematic bodies and static colliders.
    Vec3 velocity(ColliderId id) const;
    void setVelocity(ColliderId id, Vec3 velocity);
    Vec3 angularVelocity(ColliderId id) const; // radians per second
    void setAngularVelocity(ColliderId id, Vec3 radiansPerSecond);

    enum class ForceMode { Force, Impulse };
    // Force: applied over the next step (dv = F * dt / m). Impulse: dv = J / m at once.
    void addForce(ColliderId id, Vec3 force, ForceMode mode);

    void setGravity(Vec3 gravity);
    Vec3 gravity() const; // default (0, -9.81, 0)

    // One fixed step of dt seconds: exactly one Bullet step, no interpolation.
    void step(float dt);

    // Overlaps that started (enters) or ended (exits) during the last step, sorted by ids.
    // Overlaps are found by Bullet's narrow phase at the start of a step, so an overlap shows up
    // after the step that began with it. Only pairs where at least one side has a body are seen
    // (two static colliders never overlap). Removing or disabling a collider ends its overlaps
    // without an exit; enabling it inside a trigger gives a new enter.
    const std::vector<TriggerPair>& triggerEnters() const;
    const std::vector<TriggerPair>& triggerExits() const;

    // Every enabled collider with its user data, in slot order.
    void forEachEnabled(const std::function<void(ColliderId, uint64_t userData)>& visit) const;
    // Dynamic bodies whose pose the last step changed, in id order, for write-back.
    void forEachMovedBody(const std::function<void(ColliderId, const Pose&)>& visit) const;

    // Ray queries. Triggers and disabled colliders are never hit. layerMask bit i = layer i.
    // dir need not be normalised; distances are along the unit direction, in world units.
    // A ray that starts inside a collider does not hit that collider (it can hit others), the
    // same rule common engines follow; a ray starting on a surface and entering hits it at 0.
    static constexpr uint32_t kDefaultRayMask = ~(1u << 2);
    std::optional<RayHit> raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask = kDefaultRayMask) const;
    // Every collider on the ray (one hit each), sorted by distance, then by id.
    std::vector<RayHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask = kDefaultRayMask) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ls
