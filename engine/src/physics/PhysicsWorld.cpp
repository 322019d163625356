#include <ls/PhysicsWorld.h>

#include <ls/Log.h>

#include "physics/ColliderShape.h"
#include "physics/RayShapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace ls {

namespace {

// A collider id: slot index in the low bits, the slot's generation above (never 0, so ids of
// removed colliders differ from the ones that reuse their slot, and every id is positive).
constexpr int kIndexBits = 20;
// Twenty index bits allow 1048576 slots. Index 3 with generation 1 gives the id 1048576 + 3 =
// 1048579.
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
// Eleven bits, so 2047; bit 31 stays clear and the id fits a positive int.
constexpr uint32_t kMaxGeneration = (1u << (31 - kIndexBits)) - 1;

// Rays are clipped to this length so the broadphase sees finite numbers.
constexpr double kMaxRayLength = 1e7;

// Colliders without a body never pair with each other in the broadphase.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
// Bullet pairs two objects only if each one's mask accepts the other's group. Clearing the static
// bit here is enough to keep two body-less colliders apart, and that holds for triggers without a
// body as well.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kBodyMask = btBroadphaseProxy::AllFilter;

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 toLs(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes w last and glm's takes it first, so the order differs between the two
// conversions.
btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat toLs(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Replaces each bad part on its own: position by the origin, scale by one, rotation by identity. A
// usable rotation is normalised, which the transform code relies on.
Pose sanitized(const Pose& in) {
    Pose p = in;
    if (!finite(p.position)) p.position = Vec3(0);
    if (!finite(p.scale)) p.scale = Vec3(1);
    const float len = glm::length(p.rotation);
    p.rotation = (std::isfinite(len) && len > 1e-12f) ? p.rotation / len : Quat(1, 0, 0, 0);
    return p;
}

float dampingFor(float perSecond) {
    // Bullet scales velocity by (1 - damping)^dt each step; this makes it exp(-perSecond * dt).
    const float rate = std::isfinite(perSecond) ? std::clamp(perSecond, 0.0f, 1e6f) : 0.0f;
    // With a rate of 1 this gives about 0.632, so after one second exp(-1), about 0.368, of the
    // velocity is left whatever the step size. Very large rates give 1 and stop the body at once.
    return 1.0f - std::exp(-rate);
}

bool lessPair(const TriggerPair& a, const TriggerPair& b) { return std::tie(a.trigger, a.other) < std::tie(b.trigger, b.other); }
bool samePair(const TriggerPair& a, const TriggerPair& b) { return a.trigger == b.trigger && a.other == b.other; }

} // namespace

struct PhysicsWorld::Impl {
    struct Slot {
        uint32_t generation = 1;
        bool used = false;
        bool enabled = true;
        bool trigger = false;
        bool hasBody = false;
        bool inWorld = false;
        int layer = 0;
        uint64_t userData = 0;
        ShapeDesc desc;
        Pose pose;      // the owner's pose; for dynamic bodies only the scale is kept up to date
        Vec3 offset{0}; // shape centre from the owner, rotated with it
        BodyDesc body;
        // Declared before object, so it is destroyed after the body that points to it.
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> object;

        bool dynamic() const { return hasBody && !body.isKinematic; }
    };
    // What a ray needs of a collider, packed apart from the rest. The shape frame is kept in
    // double precision from the pose the caller gave (Bullet's copy is single precision); for a
    // dynamic body it is refreshed from Bullet after each step.
    struct RayInfo {
        ColliderShape geom;
        glm::dmat3 basis{1}; // column i: world direction of the shape's axis i
        glm::dvec3 origin{0};
        // One bit for the slot's layer, tested against a ray's mask.
        uint32_t layerBit = 1;
        bool trigger = false;
    };

    std::vector<Slot> slots;
    // Parallel to slots: the same index means the same collider, so both must grow together.
    std::vector<RayInfo> rayInfo;
    std::vector<int> freeSlots;
    int count = 0;

    // From here to world, later members use earlier ones. Destruction runs in reverse and takes
    // the world down first.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Vec3 gravity{0, -9.81f, 0};

    std::vector<TriggerPair> overlaps; // sorted
    std::vector<TriggerPair> enters, exits;
    std::vector<int> moved;          // slot indices
    std::vector<btTransform> before; // scratch for step()
    bool movedBoundsStale = false;   // bodies moved by the last step still have their old bounds

    Impl() {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->setGravity(toBt(gravity));
        // Static colliders update their bounds when moved; only moving bodies need it each step.
        world->setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        // Objects leave the world while it and the dispatcher are still alive.
        for (Slot& s : slots)
            if (s.inWorld) world->removeRigidBody(s.object.get());
    }

    static ColliderId makeId(int index, uint32_t generation) {
        return static_cast<ColliderId>((generation << kIndexBits) | static_cast<uint32_t>(index));
    }
    ColliderId idOf(int index) const { return makeId(index, slots[static_cast<size_t>(index)].generation); }

    // Returns null for an id whose collider is gone, because the slot is unused or has moved on to
    // another generation. The pointer goes stale when addCollider grows slots.
    Slot* find(ColliderId id) {
        if (id < 0) return nullptr;
        const uint32_t index = static_cast<uint32_t>(id) & kIndexMask;
        const uint32_t generation = static_cast<uint32_t>(id) >> kIndexBits;
        if (index >= slots.size()) return nullptr;
        Slot& s = slots[index];
        return (s.used && s.generation == generation) ? &s : nullptr;
    }
    const Slot* find(ColliderId id) const { return const_cast<Impl*>(this)->find(id); }
    // Works by address, so s must be the element inside slots and not a copy.
    int indexOf(const Slot& s) const { return static_cast<int>(&s - slots.data()); }

    // Bullet places a body by its centre of mass, which here is the shape's centre rather than the
    // owner's origin. currentPose does the reverse.
    btTransform shapeTransform(const Pose& pose, const Vec3& offset) const {
        btTransform t;
        t.setRotation(toBt(pose.rotation));
        t.setOrigin(toBt(pose.position + pose.rotation * offset));
        return t;
    }

    // For a dynamic body the pose is worked out from Bullet's transform. With a shape centre of
    // (0, 1, 0), scale 2 and no rotation the offset is (0, 2, 0), so a body at height 7 means an
    // owner at height 5.
    Pose currentPose(const Slot& s) const {
        if (!s.dynamic()) return s.pose;
        const btTransform& t = s.object->getWorldTransform();
        Pose p;
        p.rotation = glm::normalize(toLs(t.getRotation()));
        p.position = toLs(t.getOrigin()) - p.rotation * s.offset;
        p.scale = s.pose.scale;
        return p;
    }

    void setRayFrame(const Slot& s, const Pose& pose) {
        RayInfo& r = rayInfo[static_cast<size_t>(indexOf(s))];
        const glm::dquat q = glm::normalize(glm::dquat(pose.rotation));
        r.basis = glm::mat3_cast(q);
        r.origin = glm::dvec3(pose.position) + r.basis * glm::dvec3(s.offset);
    }
    void setRayFrame(const Slot& s, const btTransform& t) {
        RayInfo& r = rayInfo[static_cast<size_t>(indexOf(s))];
        // Bullet indexes its matrix by row first and glm by column first, hence the swapped
        // indices.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) r.basis[col][row] = t.getBasis()[row][col];
        r.origin = glm::dvec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
    }

    // Bounds of the bodies the last step moved: Bullet refreshes them at the start of the next
    // step, but rays in between must see the bodies where they are.
    // Before a step only the sleeping ones need it: Bullet refreshes the awake ones itself.
    void refreshMovedBounds(bool sleepingOnly = false) {
        if (!movedBoundsStale) return;
        movedBoundsStale = false;
        for (const int index : moved) {
            Slot& s = slots[static_cast<size_t>(index)];
            // A collider disabled since the step is still listed in moved but has no bounds in the
            // broadphase.
            if (s.inWorld && (!sleepingOnly || !s.object->isActive())) world->updateSingleAabb(s.object.get());
        }
    }

    void syncRayInfo(const Slot& s) {
        RayInfo& r = rayInfo[static_cast<size_t>(indexOf(s))];
        r.layerBit = 1u << s.layer;
        r.trigger = s.trigger;
    }

    // Bakes the shape for the current scale. The object must be out of the world.
    void rebuildShape(Slot& s) {
        ColliderShape& geom = rayInfo[static_cast<size_t>(indexOf(s))].geom;
        geom = ColliderShape::bake(s.desc, s.pose.scale);
        s.offset = ColliderShape::scaledCenter(s.desc, s.pose.scale);
        auto shape = geom.makeBulletShape();
        // On the first call from addCollider there is no object yet. Otherwise the object must
        // take the new shape before the next line frees the old one.
        if (s.object) s.object->setCollisionShape(shape.get());
        s.shape = std::move(shape);
        syncRayInfo(s);
    }

    // Mass, flags, damping and activation for what the slot is now. The object must be out of the world.
    void configure(Slot& s) {
        btRigidBody& b = *s.object;
        int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (s.dynamic()) {
            const btScalar mass = std::isfinite(s.body.mass) ? std::max(s.body.mass, 1e-6f) : 1.0f;
            btVector3 inertia(0, 0, 0);
            s.shape->calculateLocalInertia(mass, inertia);
            b.setMassProps(mass, inertia);
            b.setDamping(dampingFor(s.body.drag), dampingFor(s.body.angularDrag));
            b.setFlags(s.body.useGravity ? (b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (b.getFlags() | BT_DISABLE_WORLD_GRAVITY));
            b.forceActivationState(ACTIVE_TAG);
            b.setDeactivationTime(0);
        } else {
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            if (s.hasBody) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                b.forceActivationState(DISABLE_DEACTIVATION);
            } else {
                flags |= btCollisionObject::CF_STATIC_OBJECT;
                b.forceActivationState(ACTIVE_TAG); // the world puts static objects to sleep
            }
        }
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.setCollisionFlags(flags);
        b.updateInertiaTensor();
        b.clearForces();
    }

    void applyGravity(Slot& s) {
        // Called after the object is added, since adding it makes Bullet assign a gravity of its
        // own.
        if (s.dynamic()) s.object->setGravity(s.body.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    }

    // Wakes the dynamic bodies whose bounds touch [lo, hi]: a collider that moves or goes away
    // must not leave sleeping bodies resting on nothing.
    void wakeAround(const btVector3& lo, const btVector3& hi) {
        if (world->getNonStaticRigidBodies().size() == 0) return;
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
                // Static and kinematic objects have nothing to wake, and returning true lets the
                // search go on.
                if (!obj->isStaticOrKinematicObject()) obj->activate(true);
                return true;
            }
        } waker;
        broadphase->aabbTest(lo, hi, waker);
    }
    // Uses the bounds the broadphase holds now, so it does nothing for an object outside the
    // world.
    void wakeAround(const btCollisionObject& obj) {
        if (const btBroadphaseProxy* p = obj.getBroadphaseHandle()) wakeAround(p->m_aabbMin, p->m_aabbMax);
    }

    void addToWorld(Slot& s) {
        if (s.inWorld || !s.enabled) return;
        const bool body = s.hasBody;
        world->addRigidBody(s.object.get(), body ? kBodyGroup : kStaticGroup, body ? kBodyMask : kStaticMask);
        s.inWorld = true;
        applyGravity(s);
        // Comes after the add, because the bounds exist only from then on. Bodies asleep where the
        // collider appears must react to it.
        if (!body) wakeAround(*s.object);
    }

    void removeFromWorld(Slot& s) {
        if (!s.inWorld) return;
        // Has to run before the removal, which takes the bounds away.
        wakeAround(*s.object);
        world->removeRigidBody(s.object.get());
        s.inWorld = false;
    }

    // Ends the overlaps of a collider that leaves the world, without exits.
    void dropOverlaps(ColliderId id) {
        // Erasing keeps the rest in order, as the set differences in gatherOverlaps need.
        std::erase_if(overlaps, [id](const TriggerPair& p) { return p.trigger == id || p.other == id; });
    }

    // Re-adds the object so the broadphase and contact caches see its new shape or kind.
    template <typename Change>
    void rebuild(Slot& s, Change&& change) {
        // Read before change runs, since the result depends on the old offset and on whether the
        // slot is dynamic now. The overlaps list is left alone, so a pair still touching after the
        // next step gives neither an exit nor an enter.
        const Pose pose = currentPose(s);
        removeFromWorld(s);
        change();
        configure(s);
        const btTransform t = shapeTransform(pose, s.offset);
        s.object->setWorldTransform(t);
        // Both transforms are equal, so a kinematic body does not get a velocity out of the
        // rebuild.
        s.object->setInterpolationWorldTransform(t);
        // A dynamic body's stored position is out of date; this brings it up to date in case the
        // slot has just stopped being dynamic.
        s.pose.position = pose.position;
        s.pose.rotation = pose.rotation;
        setRayFrame(s, s.pose);
        addToWorld(s);
    }

    void gatherOverlaps() {
        std::vector<TriggerPair> now;
        const int n = dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const int a = m->getBody0()->getUserIndex(), b = m->getBody1()->getUserIndex();
            const Slot& sa = slots[static_cast<size_t>(a)];
            const Slot& sb = slots[static_cast<size_t>(b)];
            if (!sa.trigger && !sb.trigger) continue;
            bool touching = false;
            for (int c = 0; c < m->getNumContacts() && !touching; ++c) touching = m->getContactPoint(c).getDistance() <= 0;
            if (!touching) continue;
            const ColliderId ia = idOf(a), ib = idOf(b);
            if (sa.trigger && sb.trigger) now.push_back({std::min(ia, ib), std::max(ia, ib), true});
            else if (sa.trigger) now.push_back({ia, ib, false});
            else now.push_back({ib, ia, false});
        }
        std::sort(now.begin(), now.end(), lessPair);
        now.erase(std::unique(now.begin(), now.end(), samePair), now.end());
        std::set_difference(now.begin(), now.end(), overlaps.begin(), overlaps.end(), std::back_inserter(enters), lessPair);
        std::set_difference(overlaps.begin(), overlaps.end(), now.begin(), now.end(), std::back_inserter(exits), lessPair);
        overlaps = std::move(now);
    }

    // Candidates come from Bullet's broadphase; each is then tested exactly in its own frame.
    struct RayQuery : btBroadphaseRayCallback {
        const Impl* impl = nullptr;
        glm::dvec3 origin{0}, dir{0};
        double maxDistance = 0;
        uint32_t mask = 0;
        bool closestOnly = true;
        int bestIndex = -1;
        LocalRayHit best;
        // Must be set when closestOnly is false.
        std::vector<RayHit>* all = nullptr;

        // The direction has unit length and the basis is a pure rotation, so the local t is
        // already the world distance.
        RayHit toWorld(int index, const LocalRayHit& h) const {
            const glm::dmat3& basis = impl->rayInfo[static_cast<size_t>(index)].basis;
            RayHit out;
            out.collider = impl->idOf(index);
            out.distance = static_cast<float>(h.t);
            out.point = Vec3(origin + dir * h.t);
            out.normal = Vec3(glm::normalize(basis * h.normal));
            return out;
        }

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const int index = obj->getUserIndex();
            const RayInfo& info = impl->rayInfo[static_cast<size_t>(index)];
            // Rays pass through triggers and through layers missing from the mask.
            if (info.trigger || !(mask & info.layerBit)) return true;
            // The basis is a rotation, so its transpose is its inverse.
            const glm::dmat3 inv = glm::transpose(info.basis);
            const glm::dvec3 rel = origin - info.origin;
            // Once there is a hit, later candidates are tested only up to its distance.
            const double limit = (closestOnly && bestIndex >= 0) ? best.t : maxDistance;
            LocalRayHit h;
            if (!rayShape(info.geom, inv * rel, inv * dir, limit, h)) return true;
            if (closestOnly) {
                // On equal distances the lower slot index wins, so the result does not depend on
                // the order in which the broadphase visits them.
                if (bestIndex < 0 || h.t < best.t || (h.t == best.t && index < bestIndex)) {
                    bestIndex = index;
                    best = h;
                }
            } else {
                all->push_back(toWorld(index, h));
            }
            return true;
        }
    };

    // False when the ray is degenerate.
    bool setUpRay(RayQuery& q, Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask) const {
        // Written as a negated comparison so that NaN is refused along with negative distances.
        // Infinity passes and is clipped to kMaxRayLength below.
        if (!finite(origin) || !finite(dir) || !(maxDistance >= 0)) return false;
        const glm::dvec3 d(dir);
        const double len = glm::length(d);
        if (!(len > 0)) return false;
        q.impl = this;
        q.origin = glm::dvec3(origin);
        q.dir = d / len;
        q.maxDistance = std::min(static_cast<double>(maxDistance), kMaxRayLength);
        q.mask = mask;
        for (int i = 0; i < 3; ++i) {
            const btScalar di = static_cast<btScalar>(q.dir[i]);
            // castRay calls the broadphase directly, so the fields Bullet's ray test needs are
            // filled in by hand. A zero component gets a huge inverse instead of a division by
            // zero: direction (0, 0, -2) becomes (0, 0, -1), with inverse -1 and sign 1 on z.
            q.m_rayDirectionInverse[i] = di == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / di;
            q.m_signs[i] = q.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        q.m_lambda_max = static_cast<btScalar>(q.maxDistance);
        return true;
    }

    void castRay(RayQuery& q) {
        refreshMovedBounds();
        const glm::dvec3 end = q.origin + q.dir * q.maxDistance;
        const btVector3 from(static_cast<btScalar>(q.origin.x), static_cast<btScalar>(q.origin.y), static_cast<btScalar>(q.origin.z));
        const btVector3 to(static_cast<btScalar>(end.x), static_cast<btScalar>(end.y), static_cast<btScalar>(end.z));
        broadphase->rayTest(from, to, q);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::addCollider(const ShapeDesc& shape, const Pose& pose, int layer, bool isTrigger, uint64_t userData) {
    Impl& w = *impl_;
    int index;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        if (w.slots.size() > kIndexMask) {
            logError("physics: no room for another collider");
            return kNoCollider;
        }
        index = static_cast<int>(w.slots.size());
        w.slots.emplace_back();
        w.rayInfo.emplace_back();
    }
    Impl::Slot& s = w.slots[static_cast<size_t>(index)];
    s.used = true;
    s.enabled = true;
    s.trigger = isTrigger;
    s.hasBody = false;
    s.layer = std::clamp(layer, 0, 31);
    s.userData = userData;
    s.desc = shape;
    s.pose = sanitized(pose);
    s.body = BodyDesc{};
    w.rebuildShape(s);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get(), btVector3(0, 0, 0));
    s.object = std::make_unique<btRigidBody>(info);
    s.object->setUserIndex(index);
    const btTransform t = w.shapeTransform(s.pose, s.offset);
    s.object->setWorldTransform(t);
    s.object->setInterpolationWorldTransform(t);
    w.setRayFrame(s, s.pose);
    w.configure(s);
    w.addToWorld(s);
    ++w.count;
    return w.idOf(index);
}

void PhysicsWorld::removeCollider(ColliderId id) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s) return;
    w.removeFromWorld(*s);
    // Pairs already in the enter and exit lists stay there until the next step.
    w.dropOverlaps(id);
    const int index = w.indexOf(*s);
    // forEachMovedBody must not reach a slot whose object is gone.
    std::erase(w.moved, index);
    s->object.reset();
    s->shape.reset();
    s->used = false;
    // Makes old ids of this slot invalid. After 2047 it goes back to 1, skipping 0.
    s->generation = s->generation >= kMaxGeneration ? 1 : s->generation + 1;
    w.freeSlots.push_back(index);
    --w.count;
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    if (enabled) {
        // Restarts the activation state and drops pending forces before the object returns to the
        // world.
        w.configure(*s);
        w.addToWorld(*s);
    } else {
        w.removeFromWorld(*s);
        // A pair that touches again after re-enabling is therefore reported as a new enter.
        w.dropOverlaps(id);
    }
}

void PhysicsWorld::setPose(ColliderId id, const Pose& pose) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s) return;
    const Pose p = sanitized(pose);
    if (p.scale != s->pose.scale) {
        w.rebuild(*s, [&] {
            s->pose.scale = p.scale;
            w.rebuildShape(*s);
        });
    }
    btRigidBody& b = *s->object;
    if (s->inWorld) w.wakeAround(b); // where it was
    s->pose = p;
    const btTransform t = w.shapeTransform(p, s->offset);
    b.setWorldTransform(t);
    // A kinematic body keeps its previous transform as the interpolation one: Bullet derives the
    // body's velocity from the two, so it pushes what it moves into.
    if (!s->hasBody || s->dynamic()) b.setInterpolationWorldTransform(t);
    if (s->hasBody) b.activate(true);
    w.setRayFrame(*s, p);
    if (s->inWorld) {
        w.world->updateSingleAabb(&b);
        if (!s->hasBody) w.wakeAround(b);
    }
}

Pose PhysicsWorld::pose(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s ? impl_->currentPose(*s) : Pose{};
}

void PhysicsWorld::setShape(ColliderId id, const ShapeDesc& shape) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s) return;
    w.rebuild(*s, [&] {
        s->desc = shape;
        w.rebuildShape(*s);
    });
}

// Layers matter to rays only; which colliders touch does not depend on them.
void PhysicsWorld::setLayer(ColliderId id, int layer) {
    Impl::Slot* s = impl_->find(id);
    if (!s) return;
    s->layer = std::clamp(layer, 0, 31);
    impl_->syncRayInfo(*s);
}

// Only a flag changes, so no rebuild is needed. Overlaps are not edited here; the next step
// compares them under the new setting.
void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
    Impl::Slot* s = impl_->find(id);
    if (!s || s->trigger == isTrigger) return;
    s->trigger = isTrigger;
    const int flags = s->object->getCollisionFlags();
    s->object->setCollisionFlags(isTrigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                           : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE));
    impl_->syncRayInfo(*s);
}

bool PhysicsWorld::valid(ColliderId id) const { return impl_->find(id) != nullptr; }

bool PhysicsWorld::enabled(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->enabled;
}

int PhysicsWorld::layer(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s ? s->layer : 0;
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->trigger;
}

ShapeDesc PhysicsWorld::shape(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s ? s->desc : ShapeDesc{};
}

uint64_t PhysicsWorld::userData(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s ? s->userData : 0;
}

int PhysicsWorld::colliderCount() const { return impl_->count; }

// Ignored if there is a body already; setBody changes an existing one. The rebuild is needed
// because the collider moves to another broadphase group.
void PhysicsWorld::addBody(ColliderId id, const BodyDesc& body) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s || s->hasBody) return;
    w.rebuild(*s, [&] {
        s->hasBody = true;
        s->body = body;
    });
}

void PhysicsWorld::removeBody(ColliderId id) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s || !s->hasBody) return;
    w.rebuild(*s, [&] {
        s->hasBody = false;
        s->body = BodyDesc{};
    });
    // Without a body it no longer counts as moved by the last step.
    std::erase(w.moved, w.indexOf(*s));
}

bool PhysicsWorld::hasBody(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->hasBody;
}

void PhysicsWorld::setBody(ColliderId id, const BodyDesc& body) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s || !s->hasBody) return;
    // Taken before the rebuild, which zeroes the velocities of a kinematic body. They are put back
    // only if the body was dynamic and still is.
    const btVector3 v = s->object->getLinearVelocity(), av = s->object->getAngularVelocity();
    const bool wasDynamic = s->dynamic();
    w.rebuild(*s, [&] { s->body = body; });
    if (wasDynamic && s->dynamic()) {
        s->object->setLinearVelocity(v);
        s->object->setAngularVelocity(av);
    }
}

PhysicsWorld::BodyDesc PhysicsWorld::body(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return (s && s->hasBody) ? s->body : BodyDesc{};
}

Vec3 PhysicsWorld::velocity(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    // For a kinematic body this is the velocity Bullet derived from its movement.
    return (s && s->hasBody) ? toLs(s->object->getLinearVelocity()) : Vec3(0);
}

void PhysicsWorld::setVelocity(ColliderId id, Vec3 velocity) {
    Impl::Slot* s = impl_->find(id);
    if (!s || !s->dynamic() || !finite(velocity)) return;
    s->object->setLinearVelocity(toBt(velocity));
    // A sleeping body would otherwise ignore its new velocity.
    s->object->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(ColliderId id) const {
    const Impl::Slot* s = impl_->find(id);
    return (s && s->hasBody) ? toLs(s->object->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::setAngularVelocity(ColliderId id, Vec3 radiansPerSecond) {
    Impl::Slot* s = impl_->find(id);
    if (!s || !s->dynamic() || !finite(radiansPerSecond)) return;
    s->object->setAngularVelocity(toBt(radiansPerSecond));
    s->object->activate(true);
}

void PhysicsWorld::addForce(ColliderId id, Vec3 force, ForceMode mode) {
    Impl::Slot* s = impl_->find(id);
    if (!s || !s->dynamic() || !finite(force)) return;
    if (mode == ForceMode::Impulse) s->object->applyCentralImpulse(toBt(force));
    else s->object->applyCentralForce(toBt(force)); // integrated and cleared by the next step
    s->object->activate(true);
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    Impl& w = *impl_;
    if (!finite(gravity)) return;
    // Kept for bodies that are added or enabled later, which get it from applyGravity.
    w.gravity = gravity;
    w.world->setGravity(toBt(gravity));
    // Bullet's setGravity only reaches awake bodies.
    for (Impl::Slot& s : w.slots) {
        if (!s.used || !s.dynamic() || !s.body.useGravity) continue;
        w.applyGravity(s);
        s.object->activate(true);
    }
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    w.refreshMovedBounds(true);
    w.enters.clear();
    w.exits.clear();
    w.moved.clear();
    if (!(dt > 0) || !std::isfinite(dt)) return;
    const btAlignedObjectArray<btRigidBody*>& bodies = w.world->getNonStaticRigidBodies();
    w.before.resize(static_cast<size_t>(bodies.size()));
    for (int i = 0; i < bodies.size(); ++i) w.before[static_cast<size_t>(i)] = bodies[i]->getWorldTransform();
    w.world->stepSimulation(dt, 0); // 0 substeps: one step of exactly dt
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody* b = bodies[i];
        if (!b->isKinematicObject() && !(b->getWorldTransform() == w.before[static_cast<size_t>(i)])) w.moved.push_back(b->getUserIndex());
    }
    std::sort(w.moved.begin(), w.moved.end());
    for (const int index : w.moved) {
        const Impl::Slot& s = w.slots[static_cast<size_t>(index)];
        w.setRayFrame(s, s.object->getWorldTransform());
    }
    w.movedBoundsStale = !w.moved.empty();
    w.gatherOverlaps();
}

const std::vector<TriggerPair>& PhysicsWorld::triggerEnters() const { return impl_->enters; }
const std::vector<TriggerPair>& PhysicsWorld::triggerExits() const { return impl_->exits; }

void PhysicsWorld::forEachEnabled(const std::function<void(ColliderId, uint64_t userData)>& visit) const {
    const Impl& w = *impl_;
    for (size_t i = 0; i < w.slots.size(); ++i) {
        const Impl::Slot& s = w.slots[i];
        if (s.used && s.enabled) visit(w.idOf(static_cast<int>(i)), s.userData);
    }
}

// The visitor must not step the world or remove colliders or bodies, as that would change the list
// being walked.
void PhysicsWorld::forEachMovedBody(const std::function<void(ColliderId, const Pose&)>& visit) const {
    const Impl& w = *impl_;
    for (const int index : w.moved) visit(w.idOf(index), w.currentPose(w.slots[static_cast<size_t>(index)]));
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask) const {
    Impl::RayQuery q;
    if (!impl_->setUpRay(q, origin, dir, maxDistance, layerMask)) return std::nullopt;
    q.closestOnly = true;
    // The first ray after a step also refreshes bounds, so this const call can write to the world.
    impl_->castRay(q);
    if (q.bestIndex < 0) return std::nullopt;
    return q.toWorld(q.bestIndex, q.best);
}

std::vector<RayHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask) const {
    std::vector<RayHit> hits;
    Impl::RayQuery q;
    if (!impl_->setUpRay(q, origin, dir, maxDistance, layerMask)) return hits;
    q.closestOnly = false;
    q.all = &hits;
    impl_->castRay(q);
    // Candidates arrive in broadphase order, so hits are sorted by distance, with the id settling
    // ties.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

} // namespace ls
