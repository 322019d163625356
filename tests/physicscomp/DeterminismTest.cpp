// A scripted run with a fixed seed and step gives the same hash of poses and ray hits.
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Physics.h>
#include <ls/Tween.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace ls;

namespace {

// Folds n bytes into h one at a time, XOR first and multiply second, with unsigned wraparound.
// Both the byte values and their order affect the result, so callers chain calls by passing the
// returned value on as the next h.
uint64_t mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Builds its own Engine per call, so the seed is the only thing that differs between runs. Crate
// placement and ray origins draw from the same generator, which makes the number and order of
// draws part of the hashed result.
uint64_t scriptedRun(uint64_t seed) {
    Engine e;
    e.random().reseed(seed);
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 30; ++i) {
        SceneObject* o = e.createObject("Crate");
        // Heights rise by 0.6 per crate, from 2.0 for the first to 19.4 for the thirtieth.
        o->setPosition({e.random().range(-3.0f, 3.0f), 2.0f + i * 0.6f, e.random().range(-3.0f, 3.0f)});
        o->setEulerAngles({e.random().range(0.0f, 360.0f), 0, 0});
        o->addComponent<BoxCollider>();
        o->addComponent<RigidBody>();
        bodies.push_back(o);
    }
    SceneObject* ground = e.createObject("Ground");
    ground->setLocalScale({40, 1, 40});
    ground->setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>();
    SceneObject* slider = e.createObject("Slider");
    slider->addComponent<SphereCollider>();
    tween::move(slider, {5, 1, 0}, 1.3f).ease(EaseType::easeInOutBack).loop(LoopType::PingPong);
    tween::shake(ground, {0.01f, 0, 0.01f}, 2);
    uint64_t h = 1469598103934665603ull;
    // 240 frames of 1/60 s make 4 s of simulation.
    for (int f = 0; f < 240; ++f) {
        e.frame(1.0 / 60);
        for (int r = 0; r < 5; ++r) {
            const Vec3 origin(e.random().range(-4.0f, 4.0f), 10, e.random().range(-4.0f, 4.0f));
            // A miss leaves h unchanged; only the distance of a hit is folded in.
            if (auto hit = physics::raycast(e, origin, {0, -1, 0}, 50)) h = mix(h, &hit->distance, sizeof hit->distance);
        }
    }
    // Final poses are folded in creation order, since mix depends on order.
    for (SceneObject* o : bodies) {
        const Vec3 p = o->position();
        const Quat q = o->rotation();
        h = mix(h, &p, sizeof p);
        h = mix(h, &q, sizeof q);
    }
    return h;
}

TEST(Determinism, SameSeedSameHashDifferentSeedDifferentHash) {
    const uint64_t a = scriptedRun(11), b = scriptedRun(11), c = scriptedRun(12);
    // The hash covers raw float bytes, so equality means bit-identical values, with no tolerance.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
