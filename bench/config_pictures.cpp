// Main-thread frame time while the configuration's six pictures (2048 x 2048, three PNG and
// three JPEG) download from a loopback server and decode, beside idle frames of the same run.
// Frames are paced at 60 per second as on the desktop, with the desktop's delivery (whatever is
// ready at a frame start; nothing waited for). Reported: median and maximum of each kind.
//   taskset -c 0 build/bench/bench_config_pictures
// A second benchmark times the one main-thread step a picture needs later, its texture upload,
// in an offscreen OpenGL context.
#include "promo/CorvaneXMLReader.h"

#include "support/TestPictures.h"
#include "support/loopback/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/Trace.h>
#include <ls/services/Services.h>
#include <sdl/GlTexture.h>

#include "GameModule.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSide = 2048;

// A picture with real detail (so PNG and JPEG both have work to do) that stays under 4 MiB.
std::vector<uint8_t> detailed(int seed) {
    std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * kSide + x) * 4];
            const float d = std::sqrt(static_cast<float>((x - 1024) * (x - 1024) + (y - 900) * (y - 900)));
            p[0] = static_cast<uint8_t>(x / 8 + seed * 40);
            p[1] = static_cast<uint8_t>(y / 8);
            p[2] = static_cast<uint8_t>(static_cast<int>(d / 4) % 2 ? 220 : 40);
            p[3] = 255;
        }
    return px;
}

struct Stats {
    double median = 0, max = 0;
};
Stats stats(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

void BM_FramesWhileSixPicturesLoad(benchmark::State& state) {
    ls::setLogStderrLevel(ls::LogLevel::Error);
    testsupport::LoopbackServer server;
    const char* names[] = {"menu", "exit", "more1", "more2", "icon1", "icon2"};
    size_t largest = 0;
    for (int i = 0; i < 6; ++i) {
        const bool jpeg = i % 2 == 1;
        const std::string bytes = testsupport::encodePicture(kSide, kSide, detailed(i), jpeg);
        largest = std::max(largest, bytes.size());
        server.serve(std::string("/") + names[i], bytes, jpeg ? "image/jpeg" : "image/png");
    }
    const std::string b = server.url("/");
    const std::string doc = "<CorvaneGames><MenuAd MenuAdImageurl=\"" + b + "menu\"/><ExitAd ExitAdImgUrl=\"" + b +
                            "exit\"/><MoreGames MoreGamesImageUrl1=\"" + b + "more1\" MoreGamesImageUrl2=\"" + b +
                            "more2\"/><MoreGamesIcon_1 MoreGamesIcon_1_Url=\"" + b + "icon1\"/><MoreGamesIcon_2 MoreGamesIcon_2_Url=\"" +
                            b + "icon2\"/></CorvaneGames>";
    server.serve("/doc.xml", doc, "text/xml");

    std::vector<double> loading, idle;
    for (auto _ : state) {
        ls::registerEngineComponents();
        ls::registerGameComponents();
        ls::resetGameStatics();
        ls::resetServicesHeadless();
        ls::services().http().setWaitBeforeDelivery(false);
        ls::services().pictures().setWaitBeforeDelivery(false);
        ls::trace().setRecording(true);
        ls::trace().clearRecorded();
        ls::Engine engine;
        ls::deliverServicesAtFrameStart(engine);
        engine.beginBatch();
        ls::SceneObject* o = engine.createObject("Configuration");
        o->addComponent<ls::CorvaneXMLReader>().XMLLink = server.url("/doc.xml");
        engine.endBatch();

        auto pictures = [] { return ls::trace().ofKind("config_picture").size(); };
        auto paced = [&engine](std::vector<double>& into) {
            const auto t0 = Clock::now();
            engine.frame(1.0 / 60.0);
            const auto spent = Clock::now() - t0;
            into.push_back(std::chrono::duration<double, std::milli>(spent).count());
            if (spent < std::chrono::microseconds(16667)) std::this_thread::sleep_for(std::chrono::microseconds(16667) - spent);
        };
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (pictures() < 6 && Clock::now() < deadline) paced(loading);
        if (pictures() < 6) state.SkipWithError("the six pictures did not arrive within a minute");
        for (const auto& e : ls::trace().ofKind("config_picture"))
            if (e.str("reason") != "") state.SkipWithError(("a picture failed: " + e.str("reason")).c_str());
        for (int i = 0; i < 120; ++i) paced(idle);
        engine.shutdown();
        ls::resetServicesHeadless();
    }
    const Stats l = stats(loading), i = stats(idle);
    state.counters["loading_frames"] = static_cast<double>(loading.size());
    state.counters["loading_median_ms"] = l.median;
    state.counters["loading_max_ms"] = l.max;
    state.counters["idle_median_ms"] = i.median;
    state.counters["idle_max_ms"] = i.max;
    state.counters["largest_picture_MiB"] = static_cast<double>(largest) / (1 << 20);
}
BENCHMARK(BM_FramesWhileSixPicturesLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 2048 x 2048 picture's texture upload, with mipmaps as the renderer makes them the first
// time a panel shows the picture (mipmaps:1), and without (mipmaps:0), in SDL's offscreen
// OpenGL 3.3 context.
void BM_PictureTextureUpload(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* w = SDL_CreateWindow("upload", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!ctx) {
        state.SkipWithError(SDL_GetError());
        if (w) SDL_DestroyWindow(w);
        SDL_Quit();
        return;
    }
    const std::vector<uint8_t> px = detailed(0);
    for (auto _ : state) {
        ls::GlTexture t = ls::uploadRgba(px.data(), kSide, kSide, state.range(0) != 0);
        glFinish();
        ls::destroyTexture(t);
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_Quit();
}
BENCHMARK(BM_PictureTextureUpload)->Arg(1)->Arg(0)->ArgName("mipmaps")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
