#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Meshes.h>
#include <ls/Physics.h>
#include <ls/Render.h>
#include <ls/TypeRegistry.h>

#include <algorithm>
#include <cmath>

namespace ls {

namespace {

Pose poseOf(const SceneObject& o) { return Pose{o.position(), o.rotation(), o.lossyScale()}; }

Collider* colliderOf(PhysicsWorld& w, ColliderId id) { return reinterpret_cast<Collider*>(static_cast<uintptr_t>(w.userData(id))); }

} // namespace

// ---------------------------------------------------------------- colliders

void Collider::ensureRegistered() {
    if (link_.world) return;
    PhysicsWorld& w = object().scene().physics();
    const ColliderId id = w.addCollider(shapeDesc(), poseOf(object()), object().layer(), isTrigger,
                                        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
    syncedTrigger_ = isTrigger;
    if (!link_.keep(w, id, object())) logError("physics: the world is full; " + object().path() + " has no collider");
}

void Collider::onEnable() {
    ensureRegistered();
    link_.setEnabled(true);
    sync();
}

void Collider::onDisable() { link_.setEnabled(false); }

void Collider::onDestroy() { link_.remove(); }

void Collider::sync() {
    link_.syncPoseAndLayer(object(), poseOf);
    if (link_.world && syncedTrigger_ != isTrigger) {
        link_.world->setTrigger(link_.id, isTrigger);
        syncedTrigger_ = isTrigger;
    }
}

static ShapeDesc shapeAt(ShapeType type, const Vec3& center) {
    ShapeDesc d;
    d.type = type;
    d.center = center;
    return d;
}

ShapeDesc BoxCollider::shapeDesc() const {
    ShapeDesc d = shapeAt(ShapeType::Box, center);
    d.size = size;
    return d;
}

ShapeDesc SphereCollider::shapeDesc() const {
    ShapeDesc d = shapeAt(ShapeType::Sphere, center);
    d.radius = radius;
    return d;
}

ShapeDesc RoundCollider::roundShape(ShapeType type) const {
    ShapeDesc d = shapeAt(type, center);
    d.radius = radius;
    d.height = height;
    d.axis = std::clamp(direction, 0, 2);
    return d;
}

ShapeDesc CapsuleCollider::shapeDesc() const { return roundShape(ShapeType::Capsule); }

ShapeDesc CylinderCollider::shapeDesc() const { return roundShape(ShapeType::Cylinder); }

ShapeDesc MeshCollider::shapeDesc() const {
    ShapeDesc d;
    d.center = center;
    const MeshRenderer* m = object().getComponent<MeshRenderer>();
    switch (m ? meshLibrary().standIn(m->mesh) : PrimitiveMesh::Box) {
    case PrimitiveMesh::Sphere:
        d.type = ShapeType::Sphere;
        d.radius = 0.5f;
        break;
    case PrimitiveMesh::Capsule:
        d.type = ShapeType::Capsule;
        d.radius = 0.5f;
        d.height = 2;
        break;
    case PrimitiveMesh::Cylinder:
        d.type = ShapeType::Cylinder;
        d.radius = 0.5f;
        d.height = 2;
        break;
    // The cone mesh stands 1 unit tall on a 0.5 radius base; its stand-in is the enclosing cylinder.
    case PrimitiveMesh::Cone:
        d.type = ShapeType::Cylinder;
        d.radius = 0.5f;
        d.height = 1;
        break;
    case PrimitiveMesh::Plane:
        d.type = ShapeType::Box;
        d.size = Vec3(10, 0.001f, 10);
        break;
    case PrimitiveMesh::Quad:
        d.type = ShapeType::Box;
        d.size = Vec3(1, 1, 0.001f);
        break;
    case PrimitiveMesh::Box:
        d.type = ShapeType::Box;
        d.size = Vec3(1);
        break;
    }
    return d;
}

// ---------------------------------------------------------------- rigid bodies

Collider* RigidBody::collider() const {
    Collider* c = object().getComponent<Collider>();
    if (c && !c->destroyed()) return c;
    return nullptr;
}

// Sends the current field values to the world. Before the body is attached there is nothing to
// update, and onEnable will send them.
void RigidBody::apply() {
    Collider* c = collider();
    if (!c || !c->world() || !attached_) return;
    c->world()->setBody(c->id(), PhysicsWorld::BodyDesc{mass, drag, angularDrag, useGravity, isKinematic});
}

void RigidBody::onEnable() {
    Collider* c = collider();
    if (!c) {
        logWarning("physics: rigid body on " + object().path() + " has no collider");
        return;
    }
    // The body may be enabled before the collider on the same object, so it cannot assume that the
    // collider has registered.
    c->ensureRegistered();
    if (!c->world()) return;
    c->world()->addBody(c->id(), PhysicsWorld::BodyDesc{mass, drag, angularDrag, useGravity, isKinematic});
    // Stays false when the collider is missing or the world is full; velocities then read as zero,
    // and setters and forces are ignored.
    attached_ = true;
}

// Takes away the body but leaves the collider registered. attached_ is cleared even when the
// collider is already gone.
void RigidBody::onDisable() {
    Collider* c = collider();
    if (c && c->world() && attached_) c->world()->removeBody(c->id());
    attached_ = false;
}

// Has no effect after an earlier onDisable, because attached_ is then false.
void RigidBody::onDestroy() { onDisable(); }

Vec3 RigidBody::velocity() const {
    Collider* c = collider();
    return c && c->world() && attached_ ? c->world()->velocity(c->id()) : Vec3(0);
}
void RigidBody::setVelocity(const Vec3& v) {
    if (Collider* c = collider(); c && c->world() && attached_) c->world()->setVelocity(c->id(), v);
}
Vec3 RigidBody::angularVelocity() const {
    Collider* c = collider();
    return c && c->world() && attached_ ? c->world()->angularVelocity(c->id()) : Vec3(0);
}
void RigidBody::setAngularVelocity(const Vec3& w) {
    if (Collider* c = collider(); c && c->world() && attached_) c->world()->setAngularVelocity(c->id(), w);
}
void RigidBody::addForce(const Vec3& force, PhysicsWorld::ForceMode mode) {
    if (Collider* c = collider(); c && c->world() && attached_) c->world()->addForce(c->id(), force, mode);
}

// ---------------------------------------------------------------- the step

class BulletPhysicsSystem : public PhysicsSystem {
public:
    void step(Engine& engine, float dt) override {
        for (Scene* scene : {engine.activeScene(), &engine.keptScene()}) {
            if (!scene || !scene->hasPhysics()) continue;
            PhysicsWorld& w = scene->physics();
            syncAll(engine, w);
            w.step(dt);
            // Write dynamic poses back to the transforms.
            w.forEachMovedBody([&w](ColliderId id, const Pose& p) {
                Collider* c = colliderOf(w, id);
                if (!c) return;
                SceneObject& o = c->object();
                o.setPosition(p.position);
                o.setRotation(p.rotation);
                c->link_.syncedPose = o.poseVersion();
            });
            // Triggers: both objects hear of it.
            const auto enters = w.triggerEnters();
            for (const TriggerPair& tp : enters) {
                Ref<Collider> a = w.valid(tp.trigger) ? colliderOf(w, tp.trigger) : nullptr;
                Ref<Collider> b = w.valid(tp.other) ? colliderOf(w, tp.other) : nullptr;
                if (!a || !b) continue;
                notify(*a, *b);
                if (a && b) notify(*b, *a);
            }
        }
    }

    void sceneUnloading(Scene&) override {}

private:
    // Only the world's enabled colliders can have moved into view of the step; a collider that
    // is disabled, or whose object is inactive, is synced again when it is enabled.
    static void syncAll(Engine&, PhysicsWorld& w) {
        w.forEachEnabled([&w](ColliderId, uint64_t userData) {
            auto* col = reinterpret_cast<Collider*>(static_cast<uintptr_t>(userData));
            if (col && col->world() == &w && col->isActiveAndEnabled()) col->sync();
        });
    }
    static void notify(Collider& self, Collider& other) {
        SceneObject& o = self.object();
        const size_t n = o.components().size();
        // Bounded by the count at the start, so components added by a hook are not told of this
        // contact, and by the current size in case the list shrinks.
        for (size_t i = 0; i < n && i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (c->isActiveAndEnabled()) c->onTriggerEnter(other);
        }
    }
};

std::unique_ptr<PhysicsSystem> makeBulletPhysicsSystem() { return std::make_unique<BulletPhysicsSystem>(); }

namespace physics {

namespace {
template <class F>
void eachWorld(Engine& e, F f) {
    if (e.activeScene() && e.activeScene()->hasPhysics()) f(e.activeScene()->physics());
    if (e.keptScene().hasPhysics()) f(e.keptScene().physics());
}
RaycastHit toHit(PhysicsWorld& w, const ls::RayHit& h) {
    // A hit without a collider gives a null object but keeps its point, normal and distance.
    RaycastHit r;
    r.collider = colliderOf(w, h.collider);
    r.object = r.collider ? &r.collider->object() : nullptr;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    return r;
}
} // namespace

// Keeps the nearest hit of both worlds, or none. At equal distance the active scene's hit stays,
// because it is tested first.
std::optional<RaycastHit> raycast(Engine& engine, const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t layerMask) {
    std::optional<RaycastHit> best;
    eachWorld(engine, [&](PhysicsWorld& w) {
        if (auto h = w.raycast(origin, dir, maxDistance, layerMask))
            if (!best || h->distance < best->distance) best = toHit(w, *h);
    });
    return best;
}

std::vector<RaycastHit> raycastAll(Engine& engine, const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> out;
    eachWorld(engine, [&](PhysicsWorld& w) {
        for (const auto& h : w.raycastAll(origin, dir, maxDistance, layerMask)) out.push_back(toHit(w, h));
    });
    // Merges the two worlds' hits by distance: 2 and 5 from the active scene and 3 from the kept
    // one come out as 2, 3, 5. Ties keep the active scene's hits first.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

Vec3 gravity(Engine& engine) { return engine.activeScene() ? engine.activeScene()->physics().gravity() : Vec3(0, -9.81f, 0); }

// Changes only the active scene's world; kept objects go on with the gravity of their own.
void setGravity(Engine& engine, const Vec3& g) {
    if (engine.activeScene()) engine.activeScene()->physics().setGravity(g);
}

} // namespace physics

namespace {
template <class T>
void addRoundCollider(TypeRegistry& r, const std::string& name) {
    r.add<T>(name)
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("radius", &RoundCollider::radius)
        .field("height", &RoundCollider::height)
        .field("direction", &RoundCollider::direction);
}
} // namespace

void registerPhysicsComponents() {
    auto& r = registry();
    r.add<BoxCollider>("BoxCollider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("size", &BoxCollider::size);
    r.add<SphereCollider>("SphereCollider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("radius", &SphereCollider::radius);
    addRoundCollider<CapsuleCollider>(r, "CapsuleCollider");
    addRoundCollider<CylinderCollider>(r, "CylinderCollider");
    r.add<MeshCollider>("MeshCollider").field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    r.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic);
}

} // namespace ls
