// One shot's trajectory prediction (2,000 one-unit steps) against a level of 200 colliders.
#include "shooting/AS_Bullet.h"
#include "shooting/AS_BulletHiter.h"
#include "shooting/ShootingComponents.h"

#include <benchmark/benchmark.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Physics.h>
#include <ls/Random.h>
#include <ls/SceneObject.h>

namespace {

// Times repeated PredictTrajectory calls on a single bullet in a scene of randomly placed box
// colliders. Components are registered first, then the props and the projectile are created, one
// frame is run, and an untimed prediction checks the path before the loop starts. The fixed seed
// keeps the workload repeatable.
void BM_PredictTrajectory(benchmark::State& state) {
    ls::setLogStderrLevel(ls::LogLevel::Error);
    ls::registerEngineComponents();
    ls::registerShootingComponents();
    ls::Engine engine;
    ls::Random rng(7);
    // 200 boxes around the line of fire; none on it, so every step is cast.
    for (int i = 0; i < 200; ++i) {
        ls::SceneObject* o = engine.createObject("Prop" + std::to_string(i));
        // Odd props go to positive x and even ones to negative x, at least 2 units from the shot's
        // x = 0.
        const float side = (i % 2 ? 1.0f : -1.0f) * rng.range(2.0f, 30.0f);
        o->setPosition(ls::Vec3(side, rng.range(-3.0f, 6.0f), rng.range(5.0f, 1500.0f)));
        o->addComponent<ls::BoxCollider>();
        if (i % 3 == 0) o->addComponent<ls::AS_BulletHiter>();
    }
    ls::SceneObject* shot = engine.createObject("Projectile");
    shot->setPosition(ls::Vec3(0, 1.6f, 0));
    shot->setLayer(2);
    auto& bullet = shot->addComponent<ls::AS_Bullet>();
    engine.frame(1.0 / 60.0);
    // A non-null result means something was hit and the path cut short, which would make the
    // timing look too good.
    if (bullet.PredictTrajectory() != nullptr) state.SkipWithError("a prop lies on the line of fire: the prediction stopped early");
    for (auto _ : state) benchmark::DoNotOptimize(bullet.PredictTrajectory());
}
BENCHMARK(BM_PredictTrajectory)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
