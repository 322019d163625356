#include <ls/Engine.h>
#include <ls/Log.h>
#include <ls/Physics2D.h>
#include <ls/TypeRegistry.h>

#include <cmath>
#include <numbers>

namespace ls {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

Collider2D* fromUserData(uint64_t userData) { return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(userData)); }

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
    if (link_.world) return;
    PhysicsWorld2D& w = object().scene().physics2D();
    const ColliderId2D id = w.addCollider(shapeDesc(), physics2d::poseOf(object()), object().layer(),
                                          static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
    if (!link_.keep(w, id, object())) logError("physics2d: the world is full; " + object().path() + " has no collider");
}

void Collider2D::onEnable() {
    ensureRegistered();
    link_.setEnabled(true);
    sync();
}

void Collider2D::onDisable() { link_.setEnabled(false); }

void Collider2D::onDestroy() { link_.remove(); }

void Collider2D::sync() { link_.syncPoseAndLayer(object(), physics2d::poseOf); }

void Collider2D::shapeChanged() {
    if (link_.world) link_.world->setShape(link_.id, shapeDesc());
}

// A shape of `type` at `offset` whose one size field is `value`.
template <class T>
static ShapeDesc2D shapeWith(ShapeType2D type, const Vec2& offset, T ShapeDesc2D::*field, const T& value) {
    ShapeDesc2D d;
    d.type = type;
    d.offset = offset;
    d.*field = value;
    return d;
}

ShapeDesc2D BoxCollider2D::shapeDesc() const { return shapeWith(ShapeType2D::Box, offset, &ShapeDesc2D::size, size); }

ShapeDesc2D CircleCollider2D::shapeDesc() const { return shapeWith(ShapeType2D::Circle, offset, &ShapeDesc2D::radius, radius); }

ShapeDesc2D PolygonCollider2D::shapeDesc() const { return shapeWith(ShapeType2D::Polygon, offset, &ShapeDesc2D::points, points); }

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
                c->link_.syncedPose = o.poseVersion();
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
    r.add<PolygonCollider2D>("PolygonCollider2D").field("offset", &Collider2D::offset).field("points", &PolygonCollider2D::points);
    r.add<KinematicBody2D>("KinematicBody2D")
        .field("velocity", &KinematicBody2D::velocity)
        .field("angularVelocity", &KinematicBody2D::angularVelocity);
}

} // namespace ls
