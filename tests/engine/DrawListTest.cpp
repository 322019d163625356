// What the engine hands the renderer each frame: cameras in depth order, a camera that draws
// into a render texture only while an image on screen shows that texture, and the meshes and
// UI elements the lifecycle has live.
#include "Fixture.h"

#include <ls/Content.h>
#include <ls/Render.h>
#include <ls/RenderTypes.h>
#include <ls/UI.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace ls;

namespace {

TEST(DrawList, RenderTextureCameraIsDrawnOnlyWhileAnImageShowsItsTexture) {
    registerEngineComponents();
    Engine e;
    buildScene(e,
               parseJson(R"({ "objects": [
        { "name": "Eye", "components": [ { "type": "Camera", "depth": 0 } ] },
        { "name": "Lens", "components": [ { "type": "Camera", "depth": -1, "renderTexture": "lens" } ] },
        { "name": "Box", "position": [0, 0, 5], "components": [ { "type": "MeshRenderer" } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
            { "name": "LensView", "active": false, "components": [ { "type": "RectTransform" },
                { "type": "Image", "renderTexture": "lens" } ] } ] } ] })",
                         "drawlist.json"),
               "drawlist.json");
    e.frame(1.0 / 60);
    auto cameras = [&e] {
        FrameDrawList list;
        e.buildDrawList(list);
        std::vector<std::string> out;
        for (const CameraView& c : list.cameras) out.push_back(c.renderTexture.empty() ? "screen" : c.renderTexture);
        return out;
    };
    EXPECT_EQ(cameras(), std::vector<std::string>{"screen"}) << "the lens view is hidden";
    e.find("/Canvas/LensView")->setActive(true);
    e.frame(1.0 / 60);
    EXPECT_EQ(cameras(), (std::vector<std::string>{"lens", "screen"})) << "shown: drawn first, by depth";
    e.find("/Canvas/LensView")->setActive(false);
    e.frame(1.0 / 60);
    EXPECT_EQ(cameras(), std::vector<std::string>{"screen"});
}

// The engine keeps its cameras, mesh renderers and canvases in lists the lifecycle maintains.
// Over a seeded run of activations, enables, additions and destructions, the draw list and the
// UI must hold what a scan of every component would find, in creation order, with each UI
// element's rectangle as its RectTransform works it out.
TEST(DrawList, FollowsEveryLifecycleChangeAsAScanOfAllComponentsWould) {
    registerEngineComponents();
    Engine e;
    std::mt19937 rng(7);
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<Ref<SceneObject>> objects;
    SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto& crt = canvas->addComponent<RectTransform>();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 1};
    crt.sizeDelta = {0, 0};
    e.createObject("Eye")->addComponent<Camera>();
    int made = 0;
    auto make = [&](SceneObject* parent) {
        const bool ui = parent == canvas || (parent && parent->getComponent<RectTransform>());
        SceneObject* o = e.createObject("O" + std::to_string(made), parent);
        const float id = static_cast<float>(made++);
        if (ui) {
            auto& rt = o->addComponent<RectTransform>();
            rt.anchoredPosition = {id, 2 * id};
            rt.sizeDelta = {10 + id, 5};
            o->addComponent<Image>().color.a = id / 1000; // names the item in the draw list
            if (made % 5 == 0) o->addComponent<Canvas>().sortOrder = static_cast<int>(pick(3));
        } else {
            o->setPosition({id, 0, 10}); // names the item in the draw list
            o->addComponent<MeshRenderer>();
            if (made % 7 == 0) o->addComponent<Camera>().depth = static_cast<float>(pick(3));
        }
        objects.emplace_back(o);
    };
    for (int i = 0; i < 20; ++i) make(i % 2 ? canvas : nullptr);

    // What a scan of every component finds.
    auto expected = [&e] {
        std::vector<float> meshes;
        int cameras = 0;
        for (Component* c : e.allComponents()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<MeshRenderer*>(c)) meshes.push_back(c->object().position().x);
            if (dynamic_cast<Camera*>(c)) ++cameras;
        }
        return std::pair(meshes, cameras);
    };
    for (int step = 0; step < 300; ++step) {
        SceneObject* o = objects.empty() ? nullptr : objects[pick(objects.size())].get();
        switch (pick(6)) {
        case 0:
            if (o) o->setActive(!o->activeSelf());
            break;
        case 1:
            if (o && !o->components().empty()) {
                Component* c = o->components()[pick(o->components().size())].get();
                c->setEnabled(!c->enabled());
            }
            break;
        case 2:
            if (o) e.destroy(o);
            break;
        case 3:
            if (o && !o->components().empty()) e.destroy(o->components().back().get());
            break;
        case 4: make(o && pick(2) ? o : pick(2) ? canvas : nullptr); break;
        case 5:
            if (o && pick(4) == 0) o->setParent(pick(2) ? canvas : nullptr);
            break;
        }
        e.frame(1.0 / 60);
        FrameDrawList list;
        e.buildDrawList(list);
        const auto [meshes, cameras] = expected();
        ASSERT_EQ(static_cast<int>(list.cameras.size()), cameras) << "step " << step;
        if (cameras > 0) {
            std::vector<float> drawn;
            for (const DrawItem& d : list.cameras[0].opaque) drawn.push_back(d.model[3].x);
            ASSERT_EQ(drawn, meshes) << "step " << step;
        }
        // The UI: every active image in an active canvas, once, with its own rectangle.
        size_t images = 0;
        for (Component* c : e.allComponents())
            if (auto* img = dynamic_cast<Image*>(c); img && img->isActiveAndEnabled()) {
                bool inCanvas = false;
                for (SceneObject* a = &c->object(); a; a = a->parent())
                    if (auto* cv = a->getComponent<Canvas>(); cv && cv->isActiveAndEnabled()) inCanvas = true;
                if (!inCanvas || !c->object().getComponent<RectTransform>()) continue;
                ++images;
                const Vec4 r = c->object().getComponent<RectTransform>()->canvasRect();
                const auto it = std::find_if(list.ui.begin(), list.ui.end(),
                                             [&](const UiDrawItem& u) { return u.color.a == img->color.a; });
                ASSERT_NE(it, list.ui.end()) << "step " << step;
                EXPECT_NEAR(it->x, r.x, 1e-3) << "step " << step;
                EXPECT_NEAR(it->w, r.z, 1e-3) << "step " << step;
            }
        ASSERT_EQ(list.ui.size(), images) << "step " << step;
    }
}

} // namespace
