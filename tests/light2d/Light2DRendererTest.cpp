// Drawing: the meshes submitted to a renderer become after-render triangle lists over its
// camera's picture, with the default material or the light's own; the renderer's list empties
// on every draw and holds each mesh once meanwhile. And the beam events' handler lists under
// threads.
#include "Fixture.h"

#include "light2d/Light2DRenderer.h"

#include <ls/RenderTypes.h>

#include <thread>

using namespace ls;
using namespace light2dtest;

namespace {

class Light2DRendererTest : public Light2DFixture {
protected:
    FrameDrawList draw() {
        FrameDrawList f;
        e.buildDrawList(f);
        return f;
    }
};

TEST_F(Light2DRendererTest, MeshesAreDrawnOverTheirCameraAfterItRenders) {
    build(R"({ "objects": [
        { "name": "Back", "components": [ { "type": "Camera", "depth": 0 } ] },
        { "name": "Front", "components": [ { "type": "Camera", "depth": 1 }, { "type": "Light2DRenderer" } ] },
        { "name": "Plain", "components": [ { "type": "Light2DEmitter", "assignedRenderers": ["/Front"],
            "lightDetail": 5, "lightColor": [0.2, 0.4, 0.6, 0.5] } ] },
        { "name": "Textured", "position": [3, 0, 0], "components": [ { "type": "Light2DEmitter", "assignedRenderers": ["/Front"],
            "lightDetail": 4, "lightMaterial": { "texture": "light2d_rings", "color": [1, 1, 1, 0.5] } } ] } ] })");
    frame();
    auto* renderer = obj("/Front")->getComponent<Light2DRenderer>();
    EXPECT_EQ(renderer->lightMeshs.size(), 2u) << "each mesh once, though both emitters built twice this frame";
    const FrameDrawList f = draw();
    ASSERT_EQ(f.cameras.size(), 2u);
    ASSERT_EQ(f.afterRender.size(), 2u);
    const TriangleList& plain = f.afterRender[0];
    EXPECT_EQ(plain.cameraIndex, 1) << "over the camera the renderer sits on";
    EXPECT_EQ(plain.vertices.size(), 15u);
    EXPECT_EQ(plain.color, Color(0.2f, 0.4f, 0.6f, 0.5f)) << "the default material keeps the triangles' colour";
    EXPECT_TRUE(plain.texture.empty());
    EXPECT_TRUE(plain.uvs.empty());
    const auto& tri = emitter("/Plain").mesh->triangles;
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(plain.vertices[i], tri[i / 3].points[i % 3]);

    const TriangleList& textured = f.afterRender[1];
    EXPECT_EQ(textured.texture, "light2d_rings");
    EXPECT_EQ(textured.color, Color(1, 1, 1, 0.2f)) << "the light's colour times the material's";
    ASSERT_EQ(textured.uvs.size(), 12u);
    EXPECT_EQ(textured.uvs[4], emitter("/Textured").mesh->triangles[1].uvs[1]);
    EXPECT_EQ(textured.cameraIndex, 1);

    EXPECT_TRUE(renderer->lightMeshs.empty()) << "drawing empties the list";
    EXPECT_TRUE(draw().afterRender.empty()) << "nothing new submitted";
    EXPECT_EQ(Light2DRenderer::defaultMaterial().lit, false);
    EXPECT_EQ(Light2DRenderer::defaultMaterial().transparent, true);
}

TEST_F(Light2DRendererTest, ARendererOffCameraDrawsNothingAndHoldsEachMeshOnce) {
    build(R"({ "objects": [
        { "name": "Cam", "components": [ { "type": "Camera" } ] },
        { "name": "Loose", "components": [ { "type": "Light2DRenderer" } ] },
        { "name": "Light", "components": [ { "type": "Light2DEmitter", "assignedRenderers": ["/Loose"], "lightDetail": 4 } ] } ] })");
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_TRUE(draw().afterRender.empty());
    }
    auto* loose = obj("/Loose")->getComponent<Light2DRenderer>();
    EXPECT_EQ(loose->lightMeshs.size(), 1u);
    emitter("/Light").mesh->ForceMeshOffRenderQue(*loose);
    EXPECT_TRUE(loose->lightMeshs.empty());
    frame();
    loose->ForceClearMeshList();
    EXPECT_TRUE(loose->lightMeshs.empty());
    EXPECT_EQ(loose->lightMeshs.capacity(), 0u);
}

TEST_F(Light2DRendererTest, ForceRenderDrawsTheMeshesAsTheyAreNow) {
    build(R"({ "objects": [
        { "name": "Cam", "components": [ { "type": "Camera" }, { "type": "Light2DRenderer" } ] },
        { "name": "Light", "components": [ { "type": "Light2DEmitter", "assignedRenderers": ["/Cam"], "lightDetail": 4 } ] } ] })");
    frame();
    auto* r = obj("/Cam")->getComponent<Light2DRenderer>();
    const Vec3 before = emitter("/Light").mesh->triangles[0].points[0];
    r->ForceRender();
    EXPECT_TRUE(r->lightMeshs.empty());
    obj("/Light")->setPosition(Vec3(5, 0, 0));
    frame(); // a new build, submitted again
    const FrameDrawList f = draw();
    ASSERT_EQ(f.afterRender.size(), 2u);
    EXPECT_EQ(f.afterRender[0].vertices[0], before) << "the forced draw comes first, as it was";
    EXPECT_EQ(f.afterRender[1].vertices[0], emitter("/Light").mesh->triangles[0].points[0]);
    EXPECT_NE(f.afterRender[0].vertices[0], f.afterRender[1].vertices[0]);

    // A mesh that is gone by the time of the draw is skipped.
    auto gone = std::make_shared<Light2DMesh>();
    gone->AddTriangle({Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)}, {}, Color());
    gone->SubmitForRender(*r, std::nullopt);
    gone.reset();
    EXPECT_TRUE(draw().afterRender.empty());
}

TEST(Light2DEventTest, HandlersComeAndGoFromManyThreads) {
    Light2DEvent ev;
    std::vector<std::thread> threads;
    std::vector<std::vector<Light2DEvent::HandlerId>> kept(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ev, &kept, t] {
            for (int i = 0; i < 400; ++i) {
                const auto id = ev.add([](SceneObject&, Light2DEmitter&) {});
                if (i % 2) EXPECT_TRUE(ev.remove(id));
                else kept[static_cast<size_t>(t)].push_back(id);
            }
        });
    for (auto& th : threads) th.join();
    int calls = 0;
    const auto counter = ev.add([&calls](SceneObject&, Light2DEmitter&) { ++calls; });
    // Something to call the handlers with.
    Engine eng;
    SceneObject* o = eng.createObject("O");
    auto& l = o->addComponent<Light2DEmitter>();
    ev.invoke(*o, l);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ev.remove(counter));
    EXPECT_FALSE(ev.remove(counter));
    for (const auto& ids : kept)
        for (const auto id : ids) EXPECT_TRUE(ev.remove(id));
    EXPECT_TRUE(ev.empty()) << "800 removed by the threads, the 800 they kept removed now";
}

} // namespace
