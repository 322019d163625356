#include <ls/PhysicsWorld2D.h>

#include "physics2d/RayFan.h"
#include "physics2d/RayRules2D.h"
#include "physics2d/ShapeBuilder2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ls {

using namespace physics2d_detail;

namespace {

// A collider id: slot index in the low bits, the slot's generation above (never 0).
constexpr int kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kMaxGeneration = (1u << (31 - kIndexBits)) - 1;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Pose2D sanitized(const Pose2D& in) {
    Pose2D p = in;
    if (!finite(p.position)) p.position = Vec2(0);
    if (!std::isfinite(p.angle)) p.angle = 0;
    if (!finite(p.scale)) p.scale = Vec2(1);
    return p;
}

} // namespace

struct PhysicsWorld2D::Impl {
    struct Slot {
        uint32_t generation = 1;
        bool used = false;
        bool enabled = true;
        bool kinematic = false;
        int layer = 0;
        uint64_t userData = 0;
        ShapeDesc2D desc;
        Pose2D pose;
        Vec2 velocity{0};
        float angularVelocity = 0; // degrees per second
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
    };

    b2World world{b2Vec2(0, 0)};
    std::vector<Slot> slots;
    std::vector<int> freeSlots;
    std::vector<int> moved; // slot indices, ascending
    int count = 0;

    // Scratch for fans.
    mutable std::vector<b2Vec2> fanEnds;
    mutable std::vector<uint8_t> fanValid;
    mutable std::vector<FanShape> fanShapes;
    mutable FanStats fanStats;
    mutable FanScratchPtr fanScratch = makeFanScratch();

    static ColliderId2D makeId(int index, uint32_t generation) {
        return static_cast<ColliderId2D>((generation << kIndexBits) | static_cast<uint32_t>(index));
    }
    ColliderId2D idOf(int index) const { return makeId(index, slots[static_cast<size_t>(index)].generation); }

    Slot* find(ColliderId2D id) {
        if (id < 0) return nullptr;
        const uint32_t index = static_cast<uint32_t>(id) & kIndexMask;
        const uint32_t generation = static_cast<uint32_t>(id) >> kIndexBits;
        if (index >= slots.size()) return nullptr;
        Slot& s = slots[index];
        return s.used && s.generation == generation ? &s : nullptr;
    }
    const Slot* find(ColliderId2D id) const { return const_cast<Impl*>(this)->find(id); }
    int indexOf(const Slot& s) const { return static_cast<int>(&s - slots.data()); }

    // (Box2D 2.4 offers the user data of a fixture only through a non-const accessor.)
    static int slotOf(const b2Fixture* f) { return static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
    bool passes(const b2Fixture* f, uint32_t mask) const { return (mask >> slots[static_cast<size_t>(slotOf(f))].layer) & 1u; }

    void makeFixture(Slot& s) {
        if (s.fixture) s.body->DestroyFixture(s.fixture);
        b2FixtureDef def;
        def.userData.pointer = static_cast<uintptr_t>(indexOf(s));
        const BuiltShape2D shape = buildShape2D(s.desc, s.pose.scale);
        def.shape = shape.get();
        s.fixture = s.body->CreateFixture(&def);
    }

    void placeBody(Slot& s) { s.body->SetTransform(b2Vec2(s.pose.position.x, s.pose.position.y), s.pose.angle * kRadiansPerDegree); }

    void applyMotion(Slot& s) {
        s.body->SetType(s.kinematic ? b2_kinematicBody : b2_staticBody);
        if (s.kinematic) {
            s.body->SetLinearVelocity(b2Vec2(s.velocity.x, s.velocity.y));
            s.body->SetAngularVelocity(s.angularVelocity * kRadiansPerDegree);
        }
    }

    // Closest hit for one segment, through Box2D's broadphase and shape tests.
    struct Closest : b2RayCastCallback {
        const Impl* impl = nullptr;
        uint32_t mask = 0;
        float fraction = std::numeric_limits<float>::infinity();
        int slot = std::numeric_limits<int>::max();
        b2Vec2 normal{0, 0};
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& n, float fr) override {
            if (!impl->passes(f, mask)) return -1;
            const int s = slotOf(f);
            if (better(fr, s, fraction, slot)) {
                fraction = fr;
                slot = s;
                normal = n;
            }
            return clipAfter(fraction);
        }
    };

    std::optional<RayHit2D> cast(const b2Vec2& p1, const b2Vec2& p2, float length, uint32_t mask) const {
        Closest cb;
        cb.impl = this;
        cb.mask = mask;
        world.RayCast(&cb, p1, p2);
        if (cb.slot == std::numeric_limits<int>::max()) return std::nullopt;
        const Slot& s = slots[static_cast<size_t>(cb.slot)];
        return makeHit(idOf(cb.slot), s.userData, p1, p2, length, cb.fraction, cb.normal);
    }
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

ColliderId2D PhysicsWorld2D::addCollider(const ShapeDesc2D& shape, const Pose2D& pose, int layer, uint64_t userData) {
    Impl& m = *impl_;
    int index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        if (m.slots.size() > kIndexMask) return kNoCollider2D;
        index = static_cast<int>(m.slots.size());
        m.slots.emplace_back();
    }
    Impl::Slot& s = m.slots[static_cast<size_t>(index)];
    s.used = true;
    s.enabled = true;
    s.kinematic = false;
    s.layer = std::clamp(layer, 0, 31);
    s.userData = userData;
    s.desc = shape;
    s.pose = sanitized(pose);
    s.velocity = Vec2(0);
    s.angularVelocity = 0;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(s.pose.position.x, s.pose.position.y);
    def.angle = s.pose.angle * kRadiansPerDegree;
    s.body = m.world.CreateBody(&def);
    s.fixture = nullptr;
    m.makeFixture(s);
    ++m.count;
    return m.idOf(index);
}

void PhysicsWorld2D::removeCollider(ColliderId2D id) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return;
    m.world.DestroyBody(s->body);
    s->body = nullptr;
    s->fixture = nullptr;
    s->used = false;
    s->desc = {};
    s->generation = s->generation >= kMaxGeneration ? 1 : s->generation + 1;
    const int index = m.indexOf(*s);
    std::erase(m.moved, index);
    m.freeSlots.push_back(index);
    --m.count;
}

void PhysicsWorld2D::setEnabled(ColliderId2D id, bool enabled) {
    if (Impl::Slot* s = impl_->find(id); s && s->enabled != enabled) {
        s->enabled = enabled;
        s->body->SetEnabled(enabled);
    }
}

void PhysicsWorld2D::setPose(ColliderId2D id, const Pose2D& pose) {
    Impl::Slot* s = impl_->find(id);
    if (!s) return;
    const Pose2D p = sanitized(pose);
    const bool rescaled = p.scale != s->pose.scale;
    s->pose = p;
    if (rescaled) impl_->makeFixture(*s);
    impl_->placeBody(*s);
}

Pose2D PhysicsWorld2D::pose(ColliderId2D id) const {
    const Impl::Slot* s = impl_->find(id);
    return s ? s->pose : Pose2D{};
}

void PhysicsWorld2D::setShape(ColliderId2D id, const ShapeDesc2D& shape) {
    if (Impl::Slot* s = impl_->find(id)) {
        s->desc = shape;
        impl_->makeFixture(*s);
    }
}

void PhysicsWorld2D::setLayer(ColliderId2D id, int layer) {
    if (Impl::Slot* s = impl_->find(id)) s->layer = std::clamp(layer, 0, 31);
}

bool PhysicsWorld2D::valid(ColliderId2D id) const { return impl_->find(id) != nullptr; }
bool PhysicsWorld2D::enabled(ColliderId2D id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->enabled;
}
int PhysicsWorld2D::layer(ColliderId2D id) const {
    const Impl::Slot* s = impl_->find(id);
    return s ? s->layer : 0;
}
uint64_t PhysicsWorld2D::userData(ColliderId2D id) const {
    const Impl::Slot* s = impl_->find(id);
    return s ? s->userData : 0;
}
int PhysicsWorld2D::colliderCount() const { return impl_->count; }

void PhysicsWorld2D::setKinematic(ColliderId2D id, bool kinematic) {
    if (Impl::Slot* s = impl_->find(id); s && s->kinematic != kinematic) {
        s->kinematic = kinematic;
        impl_->applyMotion(*s);
    }
}

bool PhysicsWorld2D::kinematic(ColliderId2D id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->kinematic;
}

void PhysicsWorld2D::setVelocity(ColliderId2D id, Vec2 velocity, float angularDegreesPerSecond) {
    Impl::Slot* s = impl_->find(id);
    if (!s) return;
    s->velocity = finite(velocity) ? velocity : Vec2(0);
    s->angularVelocity = std::isfinite(angularDegreesPerSecond) ? angularDegreesPerSecond : 0;
    impl_->applyMotion(*s);
}

void PhysicsWorld2D::step(float dt) {
    Impl& m = *impl_;
    m.moved.clear();
    if (!(dt > 0) || !std::isfinite(dt)) return;
    m.world.Step(dt, 8, 3);
    for (size_t i = 0; i < m.slots.size(); ++i) {
        Impl::Slot& s = m.slots[i];
        if (!s.used || !s.kinematic || !s.enabled) continue;
        if (s.velocity == Vec2(0) && s.angularVelocity == 0) continue;
        const b2Vec2 p = s.body->GetPosition();
        s.pose.position = Vec2(p.x, p.y);
        s.pose.angle = s.body->GetAngle() / kRadiansPerDegree;
        m.moved.push_back(static_cast<int>(i));
    }
}

void PhysicsWorld2D::forEachMoved(const std::function<void(ColliderId2D, const Pose2D&)>& visit) const {
    for (const int index : impl_->moved) visit(impl_->idOf(index), impl_->slots[static_cast<size_t>(index)].pose);
}

void PhysicsWorld2D::forEachEnabled(const std::function<void(ColliderId2D, uint64_t)>& visit) const {
    for (size_t i = 0; i < impl_->slots.size(); ++i) {
        const Impl::Slot& s = impl_->slots[i];
        if (s.used && s.enabled) visit(impl_->idOf(static_cast<int>(i)), s.userData);
    }
}

std::optional<RayHit2D> PhysicsWorld2D::raycast(Vec2 origin, Vec2 dir, float maxDistance, uint32_t layerMask) const {
    b2Vec2 p1, p2;
    float length = 0;
    if (!segmentFor(origin, dir, maxDistance, p1, p2, length)) return std::nullopt;
    return impl_->cast(p1, p2, length, layerMask);
}

void PhysicsWorld2D::raycastFan(Vec2 origin, std::span<const Vec2> dirs, float maxDistance, uint32_t layerMask,
                                std::span<std::optional<RayHit2D>> out) const {
    const Impl& m = *impl_;
    m.fanStats = {};
    const size_t n = std::min(dirs.size(), out.size());
    m.fanEnds.resize(n);
    m.fanValid.resize(n);
    b2Vec2 p1;
    float length = 0;
    bool any = false;
    if (rayStart(origin, maxDistance, p1, length))
        for (size_t k = 0; k < n; ++k) {
            m.fanValid[k] = rayEnd(p1, dirs[k], length, m.fanEnds[k]) ? 1 : 0;
            any = any || m.fanValid[k];
        }
    if (!any) {
        for (size_t k = 0; k < n; ++k) out[k].reset();
        return;
    }

    // Every fixture a ray can reach: those whose bounds meet the square the rays stay in.
    struct Gather : b2QueryCallback {
        const Impl* impl = nullptr;
        uint32_t mask = 0;
        bool ReportFixture(b2Fixture* f) override {
            if (impl->passes(f, mask)) {
                const int slot = Impl::slotOf(f);
                impl->fanShapes.push_back({f, slot, impl->idOf(slot), impl->slots[static_cast<size_t>(slot)].userData});
            }
            return true;
        }
    } gather;
    gather.impl = &m;
    gather.mask = layerMask;
    m.fanShapes.clear();
    const float reach = length * 1.001f + 1e-3f;
    b2AABB box;
    box.lowerBound = b2Vec2(p1.x - reach, p1.y - reach);
    box.upperBound = b2Vec2(p1.x + reach, p1.y + reach);
    m.world.QueryAABB(&gather, box);

    const std::span<const b2Vec2> ends(m.fanEnds.data(), n);
    const std::span<const uint8_t> valid(m.fanValid.data(), n);
    m.fanStats.swept = sweepFan(p1, ends, valid, length, m.fanShapes, out.first(n), m.fanStats.shapeTests, *m.fanScratch);
    if (m.fanStats.swept) return;
    for (size_t k = 0; k < n; ++k) out[k] = m.fanValid[k] ? m.cast(p1, m.fanEnds[k], length, layerMask) : std::nullopt;
}

const PhysicsWorld2D::FanStats& PhysicsWorld2D::lastFanStats() const { return impl_->fanStats; }

} // namespace ls
