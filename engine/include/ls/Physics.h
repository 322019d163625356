#pragma once
// Physics components on the Bullet world of their scene: colliders (box, sphere, capsule,
// cylinder, and a mesh-collider stand-in shaped like its object's primitive mesh), rigid bodies,
// ray casts and trigger callbacks. Colliders without a rigid body are static and follow their
// transform before each physics step (tweened targets move kinematically).
#include <ls/ColliderLink.h>
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/PhysicsWorld.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace ls {

class Engine;
class PhysicsSystem;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0};

    // The primitive in local space (before the object's scale).
    virtual ShapeDesc shapeDesc() const = 0;
    ColliderId id() const { return link_.id; }
    PhysicsWorld* world() const { return link_.world; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Pushes the current transform, flags and shape to the world (the step does it too).
    void sync();
    // Adds the collider to its scene's world if it is not there yet.
    void ensureRegistered();

private:
    friend class BulletPhysicsSystem;
    ColliderLink<PhysicsWorld, ColliderId, kNoCollider> link_;
    bool syncedTrigger_ = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};
    ShapeDesc shapeDesc() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc shapeDesc() const override;
};

// The settings capsules and cylinders share: a radius, a height along one axis.
class RoundCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1; // 0 x, 1 y, 2 z

protected:
    ShapeDesc roundShape(ShapeType type) const;
};

class CapsuleCollider : public RoundCollider {
public:
    ShapeDesc shapeDesc() const override;
};

class CylinderCollider : public RoundCollider {
public:
    ShapeDesc shapeDesc() const override;
};

// Takes the shape of the MeshRenderer's primitive on the same object (box when there is none).
class MeshCollider : public Collider {
public:
    ShapeDesc shapeDesc() const override;
};

class RigidBody : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const; // radians per second
    void setAngularVelocity(const Vec3& w);
    // Force: applied over the next physics step; impulse: at once.
    void addForce(const Vec3& force, PhysicsWorld::ForceMode mode = PhysicsWorld::ForceMode::Force);
    // Re-applies mass, drag, gravity and kinematic flags after changing the fields.
    void apply();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Collider* collider() const;
    bool attached_ = false;
};

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

namespace physics {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Closest hit on non-trigger, enabled colliders of the active and kept scenes.
std::optional<RaycastHit> raycast(Engine& engine, const Vec3& origin, const Vec3& dir, float maxDistance = kInfinity,
                                  uint32_t layerMask = PhysicsWorld::kDefaultRayMask);
// Every hit, sorted by distance.
std::vector<RaycastHit> raycastAll(Engine& engine, const Vec3& origin, const Vec3& dir, float maxDistance = kInfinity,
                                   uint32_t layerMask = PhysicsWorld::kDefaultRayMask);
Vec3 gravity(Engine& engine);
void setGravity(Engine& engine, const Vec3& g);
} // namespace physics

// The engine's physics step on Bullet (installed by the engine).
std::unique_ptr<PhysicsSystem> makeBulletPhysicsSystem();

} // namespace ls
