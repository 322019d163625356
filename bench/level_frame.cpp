// A headless frame of the busiest level while a shot is in the air: the aiming bot plays the
// level through the player's input, and every frame with a projectile in flight and the action
// camera in action is timed, the draw list included (a backend that takes the list and draws
// nothing stands in for the renderer). Reported: the median and 90th percentile of those frames,
// and of their render stage alone (building the draw list).
// BM_BusiestLevelRenderedInFlight draws those frames with the OpenGL renderer instead, at
// 1280x720, presents them and waits for the GPU (the other frames of the level are not drawn);
// without a display it uses SDL's offscreen driver.
//   taskset -c 0 build/bench/bench_level_frame [--level N]   (default: the busiest level)
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_level_frame
#include "InFlightBench.h"
#include "sdl/DesktopPlatform.h"
#include "shooting/AS_ActionCamera.h"
#include "shooting/AS_Bullet.h"
#include "tools/levelcheck/LevelSession.h"

#include <benchmark/benchmark.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/RenderTypes.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes each frame's list and keeps only its size, so the list is built as a window would get it.
class ListSink final : public ls::RenderBackend {
public:
    void render(const ls::FrameDrawList& f) override {
        items = f.ui.size();
        for (const auto& c : f.cameras) items += c.opaque.size() + c.transparent.size();
    }
    int width() const override { return 1280; }
    int height() const override { return 720; }
    bool saveScreenshot(const std::string&) override { return false; }
    size_t items = 0;
};

// Plays the busiest level and times its frames in flight, drawn by the list sink or, given a
// platform, by the OpenGL renderer.
void timeFramesInFlight(benchmark::State& state, ls::DesktopPlatform* platform) {
    const int level = inflight::level();
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> frames, renders; // milliseconds
    ListSink sink;
    int shadowRedraws = 0; // frames in flight that drew the shadow map again
    for (auto _ : state) {
        ls::SessionOptions o;
        o.contentRoot = inflight::content();
        o.level = level;
        o.runFrame = [&](ls::Engine& engine, double step) {
            const ls::AS_ActionCamera* cam = ls::AS_ActionCamera::instance.get();
            const bool inFlight = !engine.findAll<ls::AS_Bullet>(false).empty() && cam && cam->InAction;
            ls::GlRenderer* renderer = platform && inFlight ? &platform->renderer() : nullptr;
            if (renderer) engine.setScreenSize(ls::Vec2(static_cast<float>(renderer->width()), static_cast<float>(renderer->height())));
            engine.setRenderBackend(renderer ? static_cast<ls::RenderBackend*>(renderer) : &sink);
            Clock::time_point renderStart, renderEnd;
            engine.stageHook = [&](const char* stage) {
                if (std::strcmp(stage, "render") == 0) renderStart = Clock::now();
                else if (std::strcmp(stage, "endOfFrame") == 0) renderEnd = Clock::now();
            };
            const auto t0 = Clock::now();
            engine.frame(step);
            if (renderer) {
                platform->present();
                renderer->finish();
                shadowRedraws += renderer->lastFrameStats().shadowPasses;
            }
            const auto t1 = Clock::now();
            engine.stageHook = nullptr;
            engine.setRenderBackend(nullptr);
            if (inFlight) {
                frames.push_back(ms(t0, t1));
                renders.push_back(ms(renderStart, renderEnd));
            }
        };
        const ls::LevelResult r = ls::playLevel(o);
        if (!r.completed) state.SkipWithError("the bot did not complete the level");
    }
    if (frames.empty()) {
        state.SkipWithError("no frame had a projectile in flight with the action camera running");
        return;
    }
    state.counters["level"] = level;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["items"] = static_cast<double>(sink.items);
    state.counters["median_ms"] = inflight::percentile(frames, 50);
    state.counters["p90_ms"] = inflight::percentile(frames, 90);
    state.counters["render_median_ms"] = inflight::percentile(renders, 50);
    state.counters["render_p90_ms"] = inflight::percentile(renders, 90);
    if (platform) {
        state.counters["fps_median"] = 1000.0 / inflight::percentile(frames, 50);
        state.counters["shadow_redraws"] = shadowRedraws;
    }
}

void BM_BusiestLevelFrameInFlight(benchmark::State& state) { timeFramesInFlight(state, nullptr); }
BENCHMARK(BM_BusiestLevelFrameInFlight)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BusiestLevelRenderedInFlight(benchmark::State& state) {
    if (!inflight::platform()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    timeFramesInFlight(state, inflight::platform().get());
}
BENCHMARK(BM_BusiestLevelRenderedInFlight)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return inflight::runBenchmarks(argc, argv); }
