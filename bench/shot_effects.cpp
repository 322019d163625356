// What the particles of a shot cost a frame: the busiest level played by the aiming bot, and
// every frame with a projectile in flight and the replay camera running is timed (engine frame,
// draw list, OpenGL drawing at 1280x720, present and GPU finish). Before each timed frame the
// particle pool is emptied and, but for BM_NoParticles, filled with `particles` particles of the
// impact bursts of every material, started 4 m ahead of the camera that has the screen, so
// every one of them is drawn. The runs are deterministic, so the three benchmarks time the same
// frames of the same play.
//   LP_NUM_THREADS=1 taskset -c 14 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_shot_effects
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

std::string g_content = LS_SOURCE_DIR "/content";
int g_level = 0; // 0: the busiest level, chosen as bench_level_frame chooses it

// Objects and components in a level file: the busiest level has the most of both.
size_t weight(const ls::Value& v) {
    size_t n = 0;
    if (v.isObject()) {
        if (v.find("components") || v.find("template")) ++n;
        for (const auto& [key, child] : v.members()) n += weight(child);
    } else if (v.isArray()) {
        for (const ls::Value& child : v.items()) n += weight(child);
    }
    return n;
}

int busiestLevel() {
    int best = 1;
    size_t bestWeight = 0;
    for (const auto& e : std::filesystem::directory_iterator(g_content + "/levels")) {
        if (e.path().extension() != ".json") continue;
        const ls::Value doc = ls::loadJsonFile(e.path().string());
        const size_t w = weight(doc);
        const ls::Value* n = doc.find("level");
        if (n && w > bestWeight) bestWeight = w, best = static_cast<int>(n->asNumber());
    }
    return best;
}

std::unique_ptr<ls::DesktopPlatform>& platform() {
    static std::unique_ptr<ls::DesktopPlatform> p;
    return p;
}

double percentile(std::vector<double> v, int pct) {
    std::sort(v.begin(), v.end());
    return v[v.size() * static_cast<size_t>(pct) / 100];
}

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
    if (!platform()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    double drawn = 0;
    for (auto _ : state) {
        ls::SessionOptions o;
        o.contentRoot = g_content;
        o.level = g_level > 0 ? g_level : busiestLevel();
        o.runFrame = [&](ls::Engine& engine, double step) {
            const ls::AS_ActionCamera* cam = ls::AS_ActionCamera::instance.get();
            const bool inFlight = !engine.findAll<ls::AS_Bullet>(false).empty() && cam && cam->InAction;
            ls::GlRenderer* renderer = inFlight ? &platform()->renderer() : nullptr;
            if (renderer) {
                engine.setScreenSize(ls::Vec2(static_cast<float>(renderer->width()), static_cast<float>(renderer->height())));
                engine.setRenderBackend(renderer);
                fill(engine, particles);
            }
            const auto t0 = Clock::now();
            engine.frame(step);
            if (renderer) {
                platform()->present();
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
    state.counters["level"] = g_level > 0 ? g_level : busiestLevel();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["particles"] = drawn / static_cast<double>(frames.size());
    state.counters["median_ms"] = percentile(frames, 50);
    state.counters["p90_ms"] = percentile(frames, 90);
}

void BM_NoParticles(benchmark::State& state) { timeFrames(state, 0); }
void BM_OneBurst(benchmark::State& state) { timeFrames(state, 24); }
void BM_FullPool(benchmark::State& state) { timeFrames(state, 384); }
BENCHMARK(BM_NoParticles)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OneBurst)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FullPool)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) g_level = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) g_content = argv[++i];
    }
    benchmark::Initialize(&argc, argv);
    ls::DesktopOptions opts;
    opts.vsync = false;
    opts.offscreen = true;
    opts.contentRoot = g_content;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    platform() = ls::DesktopPlatform::create(opts, error);
    if (!platform()) std::cerr << "no desktop platform: " << error << "\n";
    else std::cerr << "renderer: " << platform()->videoDriver() << ", " << platform()->glRenderer() << "\n";
    benchmark::RunSpecifiedBenchmarks();
    platform().reset();
    benchmark::Shutdown();
    return 0;
}
