// Physics world against plain Bullet on the same scenes, in the same run:
//  - closest-hit and all-hits rays per second through 50, 200 and 1,000 mixed primitives placed
//    at random in a 100 m cube (rays of 100 m from random points in random directions);
//  - one 0.02 s step of 200 dynamic boxes falling onto a static ground.
// Fixed seeds; every figure is items_per_second (rays, or steps).
#include <ls/PhysicsWorld.h>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using ls::Vec3;

// Runs the same ray casts and falling boxes through the engine's physics world and through Bullet
// used directly, so the paired results show what the engine's layer costs. Rng feeds randomScene
// and boxStarts, whose output goes to both sides. Ray benchmarks share one cached RayScene per
// collider count, while the box benchmarks go through runDrops, which rebuilds its world every
// kStepsPerDrop steps. A change to one side's shapes, rays or step must be mirrored on the other,
// or the figures stop being comparable.
class Rng {
public:
    explicit Rng(uint64_t seed) : gen_(seed) {}
    // The top 53 bits times 2^-53 give a double from 0 up to just under 1, which is then stretched
    // over lo to hi. Mapping the bits by hand avoids the standard distributions, whose results
    // differ between library implementations. The cast to float can round up to 1, so hi itself is
    // possible.
    float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(double(gen_() >> 11) * 0x1.0p-53); }
    // n must be positive, since it is the divisor; index(3) gives 0, 1 or 2.
    int index(int n) { return static_cast<int>(gen_() % static_cast<uint64_t>(n)); }
    Vec3 unit() {
        for (;;) {
            const Vec3 v(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
            const float l = glm::length(v);
            // Rejection sampling: points outside the unit ball are dropped, since keeping them
            // would crowd directions towards the cube's corners. Points within 0.1 of the centre
            // are dropped as well, which keeps the division away from zero.
            if (l > 0.1f && l <= 1) return v / l;
        }
    }

private:
    std::mt19937_64 gen_;
};

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
// btQuaternion takes w last, while the identity is written ls::Quat(1, 0, 0, 0) further down, with
// w first; passing the parts by name avoids mixing the orders.
btQuaternion bt(const ls::Quat& q) { return {q.x, q.y, q.z, q.w}; }

struct Item {
    ls::ShapeDesc shape;
    ls::Pose pose;
};

std::vector<Item> randomScene(int count, uint64_t seed) {
    Rng rng(seed);
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        Item it;
        // Cycles through the enum values 0 to 3, so 50 items split 13, 13, 12 and 12. Every
        // dimension below is drawn whatever the type, and bulletShape reads just those its type
        // needs.
        it.shape.type = static_cast<ls::ShapeType>(i % 4);
        it.shape.size = Vec3(rng.uniform(0.5f, 4), rng.uniform(0.5f, 4), rng.uniform(0.5f, 4));
        it.shape.radius = rng.uniform(0.25f, 2);
        it.shape.height = rng.uniform(0.5f, 6);
        it.shape.axis = rng.index(3);
        it.pose.position = Vec3(rng.uniform(-50, 50), rng.uniform(-50, 50), rng.uniform(-50, 50));
        it.pose.rotation = glm::angleAxis(rng.uniform(0, 6.2831853f), rng.unit());
        items.push_back(it);
    }
    return items;
}

// The same primitive as a plain Bullet shape (scale 1, no centre offset in these scenes).
std::unique_ptr<btCollisionShape> bulletShape(const ls::ShapeDesc& s) {
    switch (s.type) {
    // Bullet boxes take half extents: a size of (2, 1, 4) becomes (1, 0.5, 2).
    case ls::ShapeType::Box: return std::make_unique<btBoxShape>(bt(s.size * 0.5f));
    case ls::ShapeType::Sphere: return std::make_unique<btSphereShape>(s.radius);
    case ls::ShapeType::Capsule: {
        // Bullet's capsule height is the distance between the cap centres, so both caps come off
        // the full height: radius 0.5 and height 3 leave 2. Random sizes can give radius 2 with
        // height 1, where 1 - 4 = -3 is clamped to 0 and the capsule becomes a sphere.
        const float h = std::max(0.0f, s.height - 2 * s.radius);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, h);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, h);
        return std::make_unique<btCapsuleShape>(s.radius, h);
    }
    case ls::ShapeType::Cylinder: {
        btVector3 ext(s.radius, s.radius, s.radius);
        // Half extents again: the radius across and half the height along the axis. Axis 0, radius
        // 1 and height 4 give (2, 1, 1).
        ext[s.axis] = s.height / 2;
        if (s.axis == 0) return std::make_unique<btCylinderShapeX>(ext);
        if (s.axis == 2) return std::make_unique<btCylinderShapeZ>(ext);
        return std::make_unique<btCylinderShape>(ext);
    }
    }
    return nullptr;
}

// A collision-only Bullet world holding the same colliders.
struct PlainCollisionWorld {
    // Declaration order matters: the world is built from pointers to the three members above it
    // and, being declared later, is destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Bullet keeps raw pointers to shapes and objects without owning them. These vectors do, and
    // the unique_ptr elements keep each address fixed while the vectors grow.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit PlainCollisionWorld(const std::vector<Item>& items) {
        for (const Item& it : items) {
            shapes.push_back(bulletShape(it.shape));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shapes.back().get());
            btTransform t;
            t.setRotation(bt(it.pose.rotation));
            t.setOrigin(bt(it.pose.position));
            obj->setWorldTransform(t);
            world.addCollisionObject(obj.get());
            objects.push_back(std::move(obj));
        }
    }
    // The objects vector is destroyed before the world, so the objects are taken out first;
    // otherwise the world's own destructor would reach freed objects.
    ~PlainCollisionWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

struct Ray {
    Vec3 origin, dir;
    float length;
};

struct RayScene {
    ls::PhysicsWorld engine;
    std::unique_ptr<PlainCollisionWorld> plain;
    std::vector<Ray> rays;

    explicit RayScene(int count) {
        // The seed depends on the count, so the 50-collider scene is not simply the start of the
        // 200-collider one.
        const std::vector<Item> items = randomScene(count, 1234 + static_cast<uint64_t>(count));
        for (const Item& it : items) engine.addCollider(it.shape, it.pose, 0, false, 0);
        plain = std::make_unique<PlainCollisionWorld>(items);
        Rng rng(99);
        // The count must stay a power of two, because the benchmarks wrap their ray index with the
        // mask 4095.
        for (int i = 0; i < 4096; ++i)
            rays.push_back({Vec3(rng.uniform(-50, 50), rng.uniform(-50, 50), rng.uniform(-50, 50)), rng.unit(), 100.0f});
    }
};

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, so each scene is built on first use and kept. Holding it by pointer in the map
// keeps the returned reference valid when other counts are added.
RayScene& rayScene(int count) {
    static std::map<int, std::unique_ptr<RayScene>> scenes;
    auto& s = scenes[count];
    if (!s) s = std::make_unique<RayScene>(count);
    return *s;
}

// One iteration casts one ray, so iterations are the items processed. The hit ratio is a
// cross-check: it should be close between the engine and Bullet at the same count. Closest-hit
// runs stay between 0 and 1, while all-hits runs can go above 1.
void report(benchmark::State& state, int64_t hits) {
    state.SetItemsProcessed(state.iterations());
    state.counters["hits_per_ray"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

void BM_EngineRayClosest(benchmark::State& state) {
    RayScene& scene = rayScene(static_cast<int>(state.range(0)));
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ & 4095];
        const auto hit = scene.engine.raycast(r.origin, r.dir, r.length);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    report(state, hits);
}

void BM_BulletRayClosest(benchmark::State& state) {
    RayScene& scene = rayScene(static_cast<int>(state.range(0)));
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ & 4095];
        // Bullet wants two end points rather than a direction and length; this conversion is part
        // of the timed work.
        const btVector3 from = bt(r.origin), to = bt(r.origin + r.dir * r.length);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        scene.plain->world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
    report(state, hits);
}

void BM_EngineRayAll(benchmark::State& state) {
    RayScene& scene = rayScene(static_cast<int>(state.range(0)));
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ & 4095];
        const auto all = scene.engine.raycastAll(r.origin, r.dir, r.length);
        hits += static_cast<int64_t>(all.size());
        benchmark::DoNotOptimize(all.data());
    }
    report(state, hits);
}

void BM_BulletRayAll(benchmark::State& state) {
    RayScene& scene = rayScene(static_cast<int>(state.range(0)));
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ & 4095];
        const btVector3 from = bt(r.origin), to = bt(r.origin + r.dir * r.length);
        // The callback is new for each ray, so its result arrays start empty and the hit count
        // covers this ray alone.
        btCollisionWorld::AllHitsRayResultCallback cb(from, to);
        scene.plain->world.rayTest(from, to, cb);
        hits += cb.m_collisionObjects.size();
        benchmark::DoNotOptimize(cb.m_hitFractions.size());
    }
    report(state, hits);
}

BENCHMARK(BM_EngineRayClosest)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(BM_BulletRayClosest)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(BM_EngineRayAll)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(BM_BulletRayAll)->Arg(50)->Arg(200)->Arg(1000);

// ---- 200 falling boxes ----------------------------------------------------------------------

constexpr int kBoxes = 200;
constexpr float kDt = 0.02f;
constexpr int kStepsPerDrop = 100; // 2 s: the boxes fall, land and settle; then the scene restarts

// Lays the boxes out in 20 columns and 10 rows, 1.5 apart, so boxes one unit wide start without
// touching. Box 45 is at x = -15 + 7.5 = -7.5 and z = -7.5 + 3 = -4.5, with a random height from 2
// to 6. The fixed seed gives both worlds, and each restart, the same drop.
std::vector<Vec3> boxStarts() {
    Rng rng(7);
    std::vector<Vec3> starts;
    for (int i = 0; i < kBoxes; ++i)
        starts.push_back(Vec3(-15 + 1.5f * static_cast<float>(i % 20), rng.uniform(2, 6), -7.5f + 1.5f * static_cast<float>(i / 20)));
    return starts;
}

struct EngineBoxes {
    ls::PhysicsWorld world;
    EngineBoxes() {
        ls::ShapeDesc ground;
        ground.size = Vec3(60, 1, 60);
        // Centred at y = -0.5 and 1 thick, the ground has its top at y = 0. It gets no addBody
        // call, unlike the boxes.
        world.addCollider(ground, ls::Pose{Vec3(0, -0.5f, 0), ls::Quat(1, 0, 0, 0), Vec3(1)}, 0, false, 0);
        // Left at its defaults, this shape has to match boxShape in PlainBoxes, or the two
        // benchmarks step different scenes.
        ls::ShapeDesc box;
        for (const Vec3& p : boxStarts()) {
            const ls::ColliderId id = world.addCollider(box, ls::Pose{p, ls::Quat(1, 0, 0, 0), Vec3(1)}, 0, false, 0);
            world.addBody(id, {});
        }
    }
};

struct PlainBoxes {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Half extents, equal to the 60 x 1 x 60 ground of EngineBoxes.
    btBoxShape groundShape{btVector3(30, 0.5f, 30)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    PlainBoxes() {
        // Set explicitly because Bullet's own default is -10.
        world.setGravity(btVector3(0, -9.81f, 0));
        add(groundShape, 0, btVector3(0, -0.5f, 0));
        for (const Vec3& p : boxStarts()) add(boxShape, 1, bt(p));
    }
    void add(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a Bullet body static, and its inertia then stays zero.
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        // With no motion state, the start position has to go in through the construction info.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    ~PlainBoxes() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

template <typename Scene, typename Step>
void runDrops(benchmark::State& state, Step step) {
    auto scene = std::make_unique<Scene>();
    int steps = 0;
    for (auto _ : state) {
        // After 100 steps the next iteration first swaps in a fresh scene with the clock paused,
        // so building and destroying worlds is not counted as stepping. Without restarts, long
        // runs would mostly time boxes at rest.
        if (steps == kStepsPerDrop) {
            state.PauseTiming();
            scene = std::make_unique<Scene>();
            steps = 0;
            state.ResumeTiming();
        }
        step(*scene);
        ++steps;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EngineStep200Boxes(benchmark::State& state) {
    runDrops<EngineBoxes>(state, [](EngineBoxes& s) { s.world.step(kDt); });
}

void BM_BulletStep200Boxes(benchmark::State& state) {
    // Zero substeps tells Bullet to advance once by exactly kDt; otherwise it would cut the time
    // into its fixed 1/60 s steps.
    runDrops<PlainBoxes>(state, [](PlainBoxes& s) { s.world.stepSimulation(kDt, 0); });
}

BENCHMARK(BM_EngineStep200Boxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletStep200Boxes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
