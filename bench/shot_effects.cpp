// What the particles of a shot cost a frame: the busiest level played by the aiming bot, and
// every frame with a projectile in flight and the replay camera running is timed (engine frame,
// draw list, OpenGL drawing at 1280x720, present and GPU finish). Before each timed frame the
// particle pool is emptied and, but for BM_NoParticles, filled with `particles` particles of the
// impact bursts of every material, started 4 m ahead of the camera that has the screen, so
// every one of them is drawn. The runs are deterministic, so the three benchmarks time the same
// frames of the same play.
//   LP_NUM_THREADS=1 taskset -c 14 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_shot_effects
#include "InFlightBench.h"
#include "sdl/DesktopPlatform.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "shooting/ParticlePool.h"
#include "shooting/ShotEffects.h"
#include "tools/levelcheck/LevelSession.h"

#include <benchmark/benchmark.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The camera object that fills the window: the replay's while it runs, else the player's.
const ls::SceneObject* screenCamera(ls::Engine& engine) {
    const ls::Camera* best = nullptr;
    for (const ls::Camera* c : engine.findAll<ls::Camera>())
        if (c->enabled() && c->renderTexture.empty() && c->clearMode != ls::ClearMode::DepthOnly && (!best || c->depth > best->depth))
            best = c;
    return best ? &best->object() : nullptr;
}

void fill(ls::Engine& engine, int particles) {
    ls::ParticlePool* pool = ls::ParticlePool::instance.get();
    if (!pool) return;
    pool->clear();
    const ls::SceneObject* cam = screenCamera(engine);
    if (!cam || particles <= 0) return;
    const ls::Vec3 at = cam->position() + cam->forward() * 4.0f;
    const ls::ImpactMaterial all[] = {ls::ImpactMaterial::Wood,   ls::ImpactMaterial::Glass,  ls::ImpactMaterial::Fruit,
                                      ls::ImpactMaterial::Metal,  ls::ImpactMaterial::Ground, ls::ImpactMaterial::Clay,
                                      ls::ImpactMaterial::Rubber, ls::ImpactMaterial::Cloth};
    while (pool->alive() < particles)
        for (ls::ImpactMaterial m : all)
            for (const ls::ShotEffects::Burst& b : ls::ShotEffects::burstsOf(m)) {
                const int n = std::min(b.count, particles - pool->alive());
                if (n > 0) pool->emit(b.style, at, -cam->forward(), ls::Color(0.8f, 0.7f, 0.6f, 1), n);
            }
}

void timeFrames(benchmark::State& state, int particles) {
    if (!inflight::platform()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    double drawn = 0;
    for (auto _ : state) {
        ls::SessionOptions o;
        o.contentRoot = inflight::content();
        o.level = inflight::level();
        o.runFrame = [&](ls::Engine& engine, double step) {
            const ls::AS_ActionCamera* cam = ls::AS_ActionCamera::instance.get();
            const bool inFlight = !engine.findAll<ls::AS_Bullet>(false).empty() && cam && cam->InAction;
            ls::GlRenderer* renderer = inFlight ? &inflight::platform()->renderer() : nullptr;
            if (renderer) {
                engine.setScreenSize(ls::Vec2(static_cast<float>(renderer->width()), static_cast<float>(renderer->height())));
                engine.setRenderBackend(renderer);
                fill(engine, particles);
            }
            const auto t0 = Clock::now();
            engine.frame(step);
            if (renderer) {
                inflight::platform()->present();
                renderer->finish();
            }
            const auto t1 = Clock::now();
            engine.setRenderBackend(nullptr);
            if (inFlight) {
                frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                if (const ls::ParticlePool* pool = ls::ParticlePool::instance.get()) drawn += pool->alive();
            }
        };
        const ls::LevelResult r = ls::playLevel(o);
        if (!r.completed) state.SkipWithError("the bot did not complete the level");
    }
    if (frames.empty()) {
        state.SkipWithError("no frame had a projectile in flight with the replay camera running");
        return;
    }
    state.counters["level"] = inflight::level();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["particles"] = drawn / static_cast<double>(frames.size());
    state.counters["median_ms"] = inflight::percentile(frames, 50);
    state.counters["p90_ms"] = inflight::percentile(frames, 90);
}

void BM_NoParticles(benchmark::State& state) { timeFrames(state, 0); }
void BM_OneBurst(benchmark::State& state) { timeFrames(state, 24); }
void BM_FullPool(benchmark::State& state) { timeFrames(state, 384); }
BENCHMARK(BM_NoParticles)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OneBurst)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FullPool)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) { return inflight::runBenchmarks(argc, argv); }
