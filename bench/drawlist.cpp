// CPU cost of building one frame's draw list: 300 lit objects, 20 transparent ones, two cameras
// (one into a render texture) and a full UI page.
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Render.h>
#include <ls/RenderTypes.h>
#include <ls/UI.h>

#include <benchmark/benchmark.h>

namespace {

using namespace ls;

void buildScene(Engine& e) {
    SceneObject* cam = e.createObject("Main Camera");
    cam->setPosition({0, 1.6f, -5});
    cam->addComponent<Camera>();
    SceneObject* lens = e.createObject("Lens Camera");
    lens->setPosition({0, 1.6f, -5});
    auto& lc = lens->addComponent<Camera>();
    lc.renderTexture = "lens";
    lc.depth = -1;
    lc.fieldOfView = 15;
    for (int i = 0; i < 320; ++i) {
        SceneObject* o = e.createObject("Prop");
        o->setPosition({static_cast<float>(i % 20) - 10, static_cast<float>((i / 20) % 4), 5.0f + static_cast<float>(i / 20)});
        auto& m = o->addComponent<MeshRenderer>();
        m.mesh = static_cast<PrimitiveMesh>(i % 5);
        m.material.transparent = i >= 300;
        m.material.color = Color(0.5f, 0.6f, 0.7f, i >= 300 ? 0.5f : 1.0f);
    }
    SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto& crt = canvas->addComponent<RectTransform>();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 1};
    crt.sizeDelta = {0, 0};
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = e.createObject("Image", canvas);
        auto& rt = o->addComponent<RectTransform>();
        rt.anchoredPosition = {static_cast<float>(i * 30 - 300), 0};
        auto& img = o->addComponent<Image>();
        img.color = Color(0.2f, 0.3f, 0.4f, 0.8f);
        if (i == 0) img.renderTexture = "lens"; // the scope's lens view is on screen, so both cameras draw
        if (i < 15) {
            SceneObject* t = e.createObject("Text", o);
            t->addComponent<RectTransform>();
            t->addComponent<Text>().text = "Label " + std::to_string(i);
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    registerEngineComponents();
    Engine e;
    buildScene(e);
    e.frame(1.0 / 60);
    size_t items = 0;
    for (auto _ : state) {
        FrameDrawList list;
        e.buildDrawList(list);
        // Counts the first listed camera and the UI only; items of the other camera are left out
        // of the counter.
        items = list.cameras[0].opaque.size() + list.cameras[0].transparent.size() + list.ui.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
