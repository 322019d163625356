#pragma once
// 2D physics components on the Box2D world of their scene: box, circle and polygon colliders
// in the object's xy plane, on the object's layer, and kinematic motion. A collider without a
// KinematicBody2D is static and follows its transform (synced before each physics step and by
// physics2d::sync); a kinematic one is moved by the step and writes its pose back.
#include <ls/ColliderLink.h>
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/PhysicsWorld2D.h>

#include <memory>
#include <optional>
#include <vector>

namespace ls {

class Engine;
class PhysicsSystem;
class Scene;

class Collider2D : public Component {
public:
    Vec2 offset{0};

    // The shape in local space (before the object's scale).
    virtual ShapeDesc2D shapeDesc() const = 0;
    ColliderId2D id() const { return link_.id; }
    PhysicsWorld2D* world() const { return link_.world; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Pushes the transform and layer to the world if they changed since the last sync.
    void sync();
    // Pushes a changed shape (size, radius, points, offset) to the world.
    void shapeChanged();
    void ensureRegistered();

private:
    friend class Box2DPhysicsSystem;
    friend class KinematicBody2D;
    ColliderLink<PhysicsWorld2D, ColliderId2D, kNoCollider2D> link_;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1};
    ShapeDesc2D shapeDesc() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    ShapeDesc2D shapeDesc() const override;
};

// A convex polygon: the convex hull of the points, at most eight corners.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
    ShapeDesc2D shapeDesc() const override;
};

// Moves the Collider2D of its object at constant velocities during physics steps.
class KinematicBody2D : public Component {
public:
    Vec2 velocity{0};          // world units per second
    float angularVelocity = 0; // degrees per second, turning x towards y

    // Re-applies the velocities after changing the fields.
    void apply();
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

private:
    Collider2D* collider() const;
    bool attached_ = false;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    SceneObject* object = nullptr;
    Vec2 point{0};
    Vec2 normal{0};
    float distance = 0;
};

namespace physics2d {
// The object's pose in the xy plane as the 2D world takes it.
Pose2D poseOf(const SceneObject& o);
// Brings the scene's 2D world up to date with the transforms of its enabled colliders (the
// physics step does it too). Ray casts see the world as it is: call this first after moving
// static colliders in the same frame.
void sync(Scene& scene);
// Closest hit in the scene's 2D world (see PhysicsWorld2D::raycast).
std::optional<RaycastHit2D> raycast(Scene& scene, Vec2 origin, Vec2 dir, float maxDistance,
                                    uint32_t layerMask = PhysicsWorld2D::kAllLayers);
// The component a world hit belongs to (many rays at once: PhysicsWorld2D::raycastFan).
Collider2D* colliderOf(const RayHit2D& hit);
} // namespace physics2d

// The engine's 2D physics step (installed by the engine).
std::unique_ptr<PhysicsSystem> makeBox2DPhysicsSystem();

} // namespace ls
