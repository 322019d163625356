#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics2D.h>
#include <ls/TypeRegistry.h>

#include <cmath>
#include <numbers>

namespace ls {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

Collider2D* fromUserData(uint64_t userData) {
    return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(userData));
}

} // namespace

namespace physics2d {

Pose2D poseOf(const SceneObject& o) {
    const Vec3 p = o.position();
    const Vec3 x = o.rotation() * kRight;
    const Vec3 s = o.lossyScale();
    Pose2D pose;
    pose.position = Vec2(p.x, p.y);
    pose.angle = (x.x == 0 && x.y == 0) ? 0 : std::atan2(x.y, x.x) * kDegreesPerRadian;
    pose.scale = Vec2(s.x, s.y);
    return pose;
}

void sync(Scene& scene) {
    if (!scene.hasPhysics2D()) return;
    PhysicsWorld2D& w = scene.physics2D();
    w.forEachEnabled([&w](ColliderId2D, uint64_t userData) {
        Collider2D* c = fromUserData(userData);
        if (c && c->world() == &w && c->isActiveAndEnabled()) c->sync();
    });
}

std::optional<RaycastHit2D> raycast(Scene& scene, Vec2 origin, Vec2 dir, float maxDistance, uint32_t layerMask) {
    if (!scene.hasPhysics2D()) return std::nullopt;
    const std::optional<RayHit2D> h = scene.physics2D().raycast(origin, dir, maxDistance, layerMask);
    if (!h) return std::nullopt;
    RaycastHit2D r;
    r.collider = colliderOf(*h);
    r.object = r.collider ? &r.collider->object() : nullptr;
    r.point = h->point;
    r.normal = h->normal;
    r.distance = h->distance;
    return r;
}

Collider2D* colliderOf(const RayHit2D& hit) { return fromUserData(hit.userData); }

} // namespace physics2d

// ---------------------------------------------------------------- colliders

void Collider2D::ensureRegistered() {
    if (world_) return;
    world_ = &object().scene().physics2D();
    id_ = world_->addCollider(shapeDesc(), physics2d::poseOf(object()), object().layer(),
                              static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
    syncedPose_ = object().poseVersion();
    syncedLayer_ = object().layer();
    if (id_ == kNoCollider2D) {
        logError("physics2d: the world is full; " + object().path() + " has no collider");
        world_ = nullptr;
    }
}

void Collider2D::onEnable() {
    ensureRegistered();
    if (world_) {
        world_->setEnabled(id_, true);
        sync();
    }
}

void Collider2D::onDisable() {
    if (world_) world_->setEnabled(id_, false);
}

void Collider2D::onDestroy() {
    if (world_) world_->removeCollider(id_);
    world_ = nullptr;
    id_ = kNoCollider2D;
}

void Collider2D::sync() {
    if (!world_) return;
    const SceneObject& o = object();
    if (o.poseVersion() != syncedPose_) {
        world_->setPose(id_, physics2d::poseOf(o));
        syncedPose_ = o.poseVersion();
    }
    if (syncedLayer_ != o.layer()) {
        world_->setLayer(id_, o.layer());
        syncedLayer_ = o.layer();
    }
}

void Collider2D::shapeChanged() {
    if (world_) world_->setShape(id_, shapeDesc());
}

static ShapeDesc2D shapeAt(ShapeType2D type, const Vec2& offset) {
    ShapeDesc2D d;
    d.type = type;
    d.offset = offset;
    return d;
}

ShapeDesc2D BoxCollider2D::shapeDesc() const {
    ShapeDesc2D d = shapeAt(ShapeType2D::Box, offset);
    d.size = size;
    return d;
}

ShapeDesc2D CircleCollider2D::shapeDesc() const {
    ShapeDesc2D d = shapeAt(ShapeType2D::Circle, offset);
    d.radius = radius;
    return d;
}

ShapeDesc2D PolygonCollider2D::shapeDesc() const {
    ShapeDesc2D d = shapeAt(ShapeType2D::Polygon, offset);
    d.points = points;
    return d;
}

// ---------------------------------------------------------------- kinematic bodies

Collider2D* KinematicBody2D::collider() const {
    Collider2D* c = object().getComponent<Collider2D>();
    return c && !c->destroyed() ? c : nullptr;
}

void KinematicBody2D::apply() {
    Collider2D* c = collider();
    if (c && c->world() && attached_) c->world()->setVelocity(c->id(), velocity, angularVelocity);
}

void KinematicBody2D::onEnable() {
    Collider2D* c = collider();
    if (!c) {
        logWarning("physics2d: kinematic body on " + object().path() + " has no 2D collider");
        return;
    }
    c->ensureRegistered();
    if (!c->world()) return;
    c->world()->setKinematic(c->id(), true);
    attached_ = true;
    apply();
}

void KinematicBody2D::onDisable() {
    Collider2D* c = collider();
    if (c && c->world() && attached_) c->world()->setKinematic(c->id(), false);
    attached_ = false;
}

// ---------------------------------------------------------------- the step

class Box2DPhysicsSystem : public PhysicsSystem {
public:
    void step(Engine& engine, float dt) override {
        for (Scene* scene : {engine.activeScene(), &engine.keptScene()}) {
            if (!scene || !scene->hasPhysics2D()) continue;
            PhysicsWorld2D& w = scene->physics2D();
            physics2d::sync(*scene);
            w.step(dt);
            // Kinematic poses back to the transforms: the 2D turn about the world z axis on top
            // of whatever tilt the object has.
            std::vector<std::pair<Collider2D*, Pose2D>> moved;
            w.forEachMoved([&](ColliderId2D id, const Pose2D& p) {
                if (Collider2D* c = fromUserData(w.userData(id))) moved.emplace_back(c, p);
            });
            for (auto& [c, p] : moved) {
                SceneObject& o = c->object();
                const Pose2D before = physics2d::poseOf(o);
                const Vec3 at = o.position();
                o.setPosition(Vec3(p.position.x, p.position.y, at.z));
                const float turn = p.angle - before.angle;
                if (turn != 0) o.setRotation(glm::angleAxis(glm::radians(turn), kForward) * o.rotation());
                c->syncedPose_ = o.poseVersion();
            }
        }
    }
    void sceneUnloading(Scene&) override {}
};

std::unique_ptr<PhysicsSystem> makeBox2DPhysicsSystem() { return std::make_unique<Box2DPhysicsSystem>(); }

void registerPhysics2DComponents() {
    auto& r = registry();
    r.add<BoxCollider2D>("BoxCollider2D").field("offset", &Collider2D::offset).field("size", &BoxCollider2D::size);
    r.add<CircleCollider2D>("CircleCollider2D").field("offset", &Collider2D::offset).field("radius", &CircleCollider2D::radius);
    r.add<PolygonCollider2D>("PolygonCollider2D")
        .field("offset", &Collider2D::offset)
        .field("points", &PolygonCollider2D::points);
    r.add<KinematicBody2D>("KinematicBody2D")
        .field("velocity", &KinematicBody2D::velocity)
        .field("angularVelocity", &KinematicBody2D::angularVelocity);
}

} // namespace ls
