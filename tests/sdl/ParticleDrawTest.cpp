// The shot's particles through the real path: a pool on an engine, its hook on a camera, the
// engine's draw list and the OpenGL renderer, checked in the pixels.
#include "GlTestSupport.h"

#include "shooting/ParticlePool.h"

#include <ls/Engine.h>
#include <ls/Render.h>
#include <ls/SceneObject.h>

namespace ls::test {
namespace {

const Color kBlack{0, 0, 0, 1};

TEST(GlParticles, ABurstShowsItsColourWhereItIsFadesOverItsLifeAndIsGoneAfter) {
    LS_REQUIRE_GL(platform);
    GlRenderer& renderer = platform->renderer();
    Engine engine;
    engine.setScreenSize(Vec2(static_cast<float>(renderer.width()), static_cast<float>(renderer.height())));
    SceneObject* eye = engine.createObject("Eye");
    eye->setPosition({0, 1, 0});
    Camera& camera = eye->addComponent<Camera>();
    camera.clearMode = ClearMode::SolidColor;
    camera.background = {0, 0, 0, 1};
    SceneObject* effects = engine.createObject("Effects");
    ParticlePool& pool = effects->addComponent<ParticlePool>();
    pool.cameras = {eye};
    engine.frame(1.0 / 60); // wakes and starts the pool, which hooks the camera

    ParticleStyle still;
    still.name = "test";
    still.color = {1, 0.5f, 0, 1};
    still.size = 0.25f;
    still.sizeJitter = 0;
    still.speedMin = still.speedMax = 0;
    still.gravity = 0;
    still.lifeMin = still.lifeMax = 1;
    const Vec3 at{0.4f, 1.2f, 5};
    ASSERT_EQ(pool.emit(still, at, {0, 0, -1}, {1, 1, 1, 1}, 1), 1);

    const Vec3 spot = camera.worldToScreen(at, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    const Vec3 aside = camera.worldToScreen(at + Vec3(0.8f, 0, 0), {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    auto draw = [&] {
        FrameDrawList list;
        engine.buildDrawList(list);
        EXPECT_FALSE(list.cameras.empty());
        return renderAndRead(*platform, list);
    };
    Image img = draw();
    const Color fresh = img.at(spot.x, spot.y);
    EXPECT_TRUE(near(fresh, still.color, 0.12f)) << "a new particle shows nearly its own colour";
    EXPECT_TRUE(near(img.at(aside.x, aside.y), kBlack));

    for (int i = 0; i < 36; ++i) engine.frame(1.0 / 60); // 0.6 s of its 1 s life
    img = draw();
    const Color older = img.at(spot.x, spot.y);
    EXPECT_LT(older.r, fresh.r - 0.2f) << "fading towards the background";
    EXPECT_GT(older.r, 0.05f);
    EXPECT_NEAR(older.g / older.r, 0.5f, 0.1f) << "keeping its hue";

    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(pool.alive(), 0);
    img = draw();
    EXPECT_TRUE(near(img.at(spot.x, spot.y), kBlack));
    engine.shutdown();
}

} // namespace
} // namespace ls::test
