// One radial 2D light build (a full circle) among random obstacles, the fan build against the
// one-by-one build in the same run: 50,000 steps among 200 obstacles, and around it 200 and
// 5,000 steps, 20 and 1,000 obstacles. Arguments: steps, obstacles, 1 = fan / 0 = one by one.
// The time is one whole build as a frame runs it: the safe values, the rays, the triangles
// with their coordinates, and the submission (beam notifications on, no handler listening).
#include "light2d/Light2DComponents.h"
#include "light2d/Light2DEmitter.h"
#include "light2d/Light2DRenderer.h"

#include <benchmark/benchmark.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Physics2D.h>
#include <ls/Random.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

#include <string>

namespace {

// Boxes, circles and polygons of 0.2 to 1.2 units, turned, spread over a 24-unit square around
// the light (which reaches 12 units): most rays end on an obstacle, some run their full length.
void addObstacles(ls::Engine& engine, int count) {
    ls::Random rng(20240518);
    for (int i = 0; i < count; ++i) {
        ls::SceneObject* o = engine.createObject("Obstacle" + std::to_string(i));
        ls::Vec3 at;
        do at = ls::Vec3(rng.range(-12.0f, 12.0f), rng.range(-12.0f, 12.0f), 0);
        while (glm::length(at) < 1.0f); // the light itself stands free
        o->setPosition(at);
        o->setEulerAngles(ls::Vec3(0, 0, rng.range(0.0f, 360.0f)));
        const float size = rng.range(0.2f, 1.2f);
        switch (i % 3) {
        case 0: o->addComponent<ls::BoxCollider2D>().size = ls::Vec2(size, rng.range(0.2f, 1.2f)); break;
        case 1: o->addComponent<ls::CircleCollider2D>().radius = size / 2; break;
        default: {
            auto& p = o->addComponent<ls::PolygonCollider2D>();
            p.points = {{0, size / 2}, {size / 2, -size / 3}, {-size / 2, -size / 3}, {-size / 3, size / 4}};
        }
        }
    }
}

void BM_RadialBuild(benchmark::State& state) {
    ls::setLogStderrLevel(ls::LogLevel::Error);
    ls::registerEngineComponents();
    ls::registerLight2DComponents();
    ls::Engine engine;
    addObstacles(engine, static_cast<int>(state.range(1)));
    ls::SceneObject* cam = engine.createObject("Camera");
    cam->addComponent<ls::Camera>();
    auto& renderer = cam->addComponent<ls::Light2DRenderer>();
    ls::SceneObject* light = engine.createObject("Light");
    auto& emitter = light->addComponent<ls::Light2DEmitter>();
    emitter.assignedRenderers.push_back(&renderer);
    emitter.lightDetail = static_cast<int>(state.range(0));
    emitter.lightSize = 24;
    emitter.enableEvents = true;
    emitter.rayCasting = state.range(2) ? ls::Light2DEmitter::RayCasting::Fan : ls::Light2DEmitter::RayCasting::OneByOne;
    engine.frame(1.0 / 60); // colliders in the world, the first builds done

    for (auto _ : state) {
        emitter.update();
        benchmark::DoNotOptimize(emitter.mesh->triangles.data());
    }
    long hits = 0;
    for (const ls::SceneObject* o : emitter.lastRayHits()) hits += o != nullptr;
    state.counters["rays_hit_%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(emitter.lastRayHits().size());
    state.counters["lit_objects"] = static_cast<double>(emitter.detectorList.size());
    state.SetLabel(state.range(2) ? "fan" : "one by one");
}
BENCHMARK(BM_RadialBuild)
    ->ArgNames({"steps", "obstacles", "fan"})
    ->Args({50000, 200, 1})
    ->Args({50000, 200, 0})
    ->Args({200, 200, 1})
    ->Args({200, 200, 0})
    ->Args({5000, 200, 1})
    ->Args({5000, 200, 0})
    ->Args({50000, 20, 1})
    ->Args({50000, 20, 0})
    ->Args({50000, 1000, 1})
    ->Args({50000, 1000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
