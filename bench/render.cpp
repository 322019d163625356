// Frames per second of the desktop renderer at 1280x720: 300 lit objects, 20 transparent ones,
// a window camera and a scope camera drawing into a render texture, fog, sky and a full UI
// page (20 images, 15 texts) with a toast. Each iteration renders, presents and waits for the
// GPU; the sun's casters come with the frame as the engine lists them.
// BM_RenderScenePlain draws the plain-coloured scene with the renderer's plain look (no
// textures, shadows or rims: the old look); BM_RenderScene draws it with the sun's shadows;
// BM_RenderSceneLook gives the same scene the game's materials and moves one object every frame,
// so the shadow map is drawn again each time. Its materials: the ground's sand tiled every 10 m;
// every object textured by its shape (crate, bark, metal, terracotta, stone), a fifth of them
// rimmed; and 30 of the 299 objects (the two boxes and the cylinder of every fifth run of six)
// carry the target face, a texture with markings that the renderer keeps at every size, as on a
// level's target boards. That is a larger share than a level has (one board face among 100-200
// items), so the frame pays for markings at least as a level does. The plain frame and the
// scene's geometry and cameras are the same for all three. They run in one program so they
// share the machine's state; on a shared machine interleave their repetitions. Run under Xvfb
// (or SDL_VIDEODRIVER=offscreen) with Mesa's software renderer, e.g.
//   LP_NUM_THREADS=1 taskset -c 0 xvfb-run -a -s "-screen 0 1280x720x24" ./bench/bench_render
//       --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true   (one line)
// or, counting instructions of N frames (docs/rendering.md):
//   xvfb-run ... valgrind --tool=cachegrind ./bench/bench_render --frames 12 [--look | --plain]
#include "sdl/DesktopPlatform.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace ls;

// Draws one hand-built FrameDrawList repeatedly, so the renderer is measured with no engine or
// scene behind it. benchFrame fills two views of the same items with the camera and object
// helpers, then adds the UI. main creates the platform and parks it in platform() for the
// benchmark, which skips itself if creation failed, and resets it once the runs are over.
CameraView camera(Vec3 eye, Vec3 target, float fov, float aspect) {
    CameraView c;
    c.position = eye;
    c.fieldOfView = fov;
    c.view = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
    // Both matrices are left-handed, so the camera looks along +z, and NO maps depth to -1 to 1,
    // OpenGL's default clip range.
    c.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, c.nearClip, c.farClip);
    return c;
}

DrawItem object(PrimitiveMesh mesh, Vec3 at, Vec3 scale, Color color, float yaw) {
    DrawItem d;
    d.mesh = mesh;
    // The rightmost transform applies first: scale, then turn about Y, then move. Another order
    // would skew the item or swing it around the origin.
    d.model = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), at), glm::radians(yaw), Vec3(0, 1, 0)), scale);
    d.material.color = color;
    d.material.transparent = color.a < 1;
    return d;
}

FrameDrawList benchFrame() {
    FrameDrawList f;
    f.fog = {true, {0.72f, 0.8f, 0.87f, 1}, 0.015f};
    CameraView eye = camera({0, 1.7f, -6}, {0, 1.5f, 20}, 60, 1280.0f / 720.0f);
    // 300 lit objects on a 20 x 15 grid receding from the camera: boards, bottles, rocks, posts.
    const PrimitiveMesh kinds[] = {PrimitiveMesh::Box,     PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
                                   PrimitiveMesh::Capsule, PrimitiveMesh::Box,      PrimitiveMesh::Cone};
    eye.opaque.push_back(object(PrimitiveMesh::Plane, {0, 0, 40}, {12, 1, 12}, {0.35f, 0.55f, 0.25f, 1}, 0));
    eye.opaque.back().material.castShadows = false;
    for (int i = 0; i < 299; ++i) {
        const int col = i % 20, row = i / 20;
        const Vec3 at{-14.0f + 1.5f * col, 0.6f + 0.1f * (i % 7), 2.0f + 3.0f * row};
        const Color c{0.3f + 0.035f * col, 0.4f + 0.03f * row, 0.5f, 1};
        eye.opaque.push_back(object(kinds[i % 6], at, Vec3(0.8f), c, 7.0f * i));
    }
    for (int i = 0; i < 20; ++i) {
        const Vec3 at{-9.5f + 1.0f * i, 3.0f + 0.2f * (i % 4), 30.0f - 1.2f * i}; // back to front
        eye.transparent.push_back(object(PrimitiveMesh::Sphere, at, {0.6f, 0.75f, 0.6f}, {0.9f, 0.3f + 0.03f * i, 0.2f, 0.7f}, 0));
    }
    CameraView scope = camera({0, 1.7f, -6}, {2, 2, 40}, 8, 1.0f);
    scope.renderTexture = "scope";
    scope.textureWidth = scope.textureHeight = 512;
    scope.depth = 1;
    scope.tint = {0.2f, 0.9f, 0.4f, 0.1f};
    scope.opaque = eye.opaque;
    scope.transparent = eye.transparent;
    f.cameras = {eye, scope};

    for (int i = 0; i < 20; ++i) {
        UiDrawItem u;
        u.x = 20.0f + 62.0f * i, u.y = 20.0f + 10.0f * (i % 3), u.w = 56, u.h = 56;
        u.color = {0.1f, 0.2f + 0.03f * i, 0.6f, 0.85f};
        if (i == 0) u.x = 900, u.y = 150, u.w = 320, u.h = 320, u.renderTexture = "scope";
        if (i == 1) u.fillAmount = 0.4f;
        f.ui.push_back(u);
    }
    for (int i = 0; i < 15; ++i) {
        UiDrawItem t;
        t.kind = UiDrawItem::Kind::Text;
        t.text = "Label " + std::to_string(i) + (i % 3 == 0 ? " - score 1200" : "");
        t.x = 20, t.y = 640.0f - 36.0f * i, t.w = 500, t.h = 32;
        t.fontSize = 24;
        t.align = TextAlign::Left;
        t.bold = i == 0;
        f.ui.push_back(t);
    }
    f.toasts = {"Added 2 Arrows."};
    // The casters, as the engine lists them: every lit opaque item that throws a shadow.
    for (const DrawItem& d : eye.opaque)
        if (d.material.castShadows) f.shadowCasters.push_back(d);
    return f;
}

// The same scene with textured, rimmed materials, target faces among them.
FrameDrawList lookFrame() {
    FrameDrawList f = benchFrame();
    const char* byMesh[kPrimitiveMeshCount] = {"crate", "stone", "bark", "metal", "terracotta", "sand", "wood"};
    for (CameraView& c : f.cameras) {
        for (size_t i = 0; i < c.opaque.size(); ++i) {
            Material& m = c.opaque[i].material;
            m.texture = byMesh[c.opaque[i].mesh.index];
            m.rim = i % 5 == 0 ? 0.6f : 0.0f;
            // Object i - 1 of the grid (opaque[0] is the ground); its kind repeats every six.
            const size_t object = i - 1, kind = object % 6;
            if (i > 0 && (kind == 0 || kind == 1 || kind == 4) && (object / 6) % 5 == 0) {
                m.texture = "target_face";
                m.markings = true;
            }
        }
        c.opaque.front().material.textureScale = {12, 12}; // the ground: 10 m a tile
    }
    return f;
}

// Returns a reference to the one shared pointer, so main can fill and reset it. It is null until
// then.
std::unique_ptr<DesktopPlatform>& platform() {
    static std::unique_ptr<DesktopPlatform> p;
    return p;
}

// range(0): 0 the plain-coloured scene, 1 with the game's materials; range(1): 1 the plain look.
void BM_RenderScene(benchmark::State& state) {
    if (!platform()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    GlRenderer& r = platform()->renderer();
    r.setPlainLook(state.range(1) != 0);
    FrameDrawList frame = state.range(0) ? lookFrame() : benchFrame();
    InputFrame input;
    float t = 0;
    for (auto _ : state) {
        platform()->poll(input);
        if (state.range(0)) {
            // One object bobs, so the casters differ from frame to frame.
            t += 0.01f;
            for (CameraView& c : frame.cameras) c.opaque[1].model[3][1] = 0.6f + 0.1f * std::sin(t);
            frame.shadowCasters.front().model[3][1] = 0.6f + 0.1f * std::sin(t); // opaque[1]
        }
        r.render(frame);
        platform()->present();
        r.finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = r.lastFrameStats().drawCalls;
    state.counters["items"] = r.lastFrameStats().items;
    state.counters["triangles"] = r.lastFrameStats().triangles;
    state.counters["shadowPasses"] = r.lastFrameStats().shadowPasses;
    r.setPlainLook(false);
}
void BM_RenderScenePlain(benchmark::State& state) { BM_RenderScene(state); }
BENCHMARK(BM_RenderScenePlain)->Args({0, 1})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RenderScene)->Args({0, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
void BM_RenderSceneLook(benchmark::State& state) { BM_RenderScene(state); }
BENCHMARK(BM_RenderSceneLook)->Args({1, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

// --frames N [--look | --plain]: draws N frames of the scene and exits, for counting
// instructions under cachegrind (the difference between two counts over the difference in
// frames is one frame).
int drawFrames(int frames, bool look, bool plain) {
    platform()->renderer().setPlainLook(plain);
    FrameDrawList frame = look ? lookFrame() : benchFrame();
    for (int i = 0; i < frames; ++i) {
        platform()->renderer().render(frame);
        platform()->present();
        platform()->renderer().finish();
    }
    platform().reset();
    return 0;
}

int main(int argc, char** argv) {
    int frames = 0;
    bool look = false, plain = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (std::string(argv[i]) == "--look") look = true;
        else if (std::string(argv[i]) == "--plain") plain = true;
    }
    benchmark::Initialize(&argc, argv);
    DesktopOptions opts;
    opts.vsync = false;
    opts.contentRoot = LS_SOURCE_DIR "/content";
    std::string error;
    platform() = DesktopPlatform::create(opts, error);
    if (!platform()) std::cerr << "no desktop platform: " << error << "\n";
    else std::cerr << "renderer: " << platform()->videoDriver() << ", " << platform()->glRenderer() << "\n";
    if (frames > 0 && platform()) return drawFrames(frames, look, plain);
    benchmark::RunSpecifiedBenchmarks();
    platform().reset();
    benchmark::Shutdown();
    return 0;
}
