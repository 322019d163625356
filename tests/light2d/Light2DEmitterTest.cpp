// The emitter's builds: the safe values, the radial fan and the directional strips with and
// without obstacles, the two texture mappings, static lights, and the beam notifications.
#include "Fixture.h"

#include "light2d/Light2DRenderer.h"
#include "light2d/Light2D_UVRotation.h"

#include <ls/Physics2D.h>
#include <ls/Render.h>

#include <cmath>
#include <numbers>

using namespace ls;
using namespace light2dtest;

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180;

std::string scene(const std::string& emitterFields, const std::string& more = "") {
    return R"({ "objects": [
        { "name": "Camera", "components": [ { "type": "Camera" }, { "type": "Light2DRenderer" } ] },
        { "name": "Light", "components": [ { "type": "Light2DEmitter", "assignedRenderers": ["/Camera"])" +
           (emitterFields.empty() ? "" : ", " + emitterFields) + R"( } ] })" + more + R"( ] })";
}

void expectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class Light2DEmitterTest : public Light2DFixture {};

TEST_F(Light2DEmitterTest, SettingsAreMadeSafeBeforeEveryBuild) {
    struct Case {
        const char* fields;
        int detail;
        float cone, size, uv;
    };
    const std::vector<Case> cases = {
        {R"("lightDetail": 2)", 4, 360, 1, 0},
        {R"("lightDetail": -7)", 4, 360, 1, 0},
        {R"("lightDetail": 60000)", 50000, 360, 1, 0},
        {R"("coneAngle": 0)", 200, 0.1f, 1, 0},
        {R"("coneAngle": 400)", 200, 360, 1, 0},
        {R"("lightSize": 0)", 200, 360, 0.001f, 0},
        {R"("uvMapping": "Planer", "uvVariable": 361)", 200, 360, 1, 0},
        {R"("uvMapping": "Planer", "uvVariable": -5)", 200, 360, 1, 360},
        {R"("uvMapping": "Planer", "uvVariable": 360)", 200, 360, 1, 360},
        {R"("uvMapping": "Radial", "uvVariable": -0.2)", 200, 360, 1, 1},
        {R"("uvMapping": "Radial", "uvVariable": 1.5)", 200, 360, 1, 0},
        {R"("uvMapping": "Radial", "uvVariable": 0.7)", 200, 360, 1, 0.7f},
    };
    for (const Case& c : cases) {
        Engine fresh;
        buildScene(fresh, parseJson(scene(c.fields), "inline.json"), "inline.json");
        fresh.frame(1.0 / 60);
        const Light2DEmitter& l = *fresh.find("/Light")->getComponent<Light2DEmitter>();
        EXPECT_EQ(l.lightDetail, c.detail) << c.fields;
        EXPECT_FLOAT_EQ(l.coneAngle, c.cone) << c.fields;
        EXPECT_FLOAT_EQ(l.lightSize, c.size) << c.fields;
        EXPECT_FLOAT_EQ(l.uvVariable, c.uv) << c.fields;
        ASSERT_EQ(l.mesh->triangles.size(), static_cast<size_t>(c.detail)) << c.fields;
        // The fan ends at the clamped cone angle, on the clamped radius.
        const Vec3 last = l.mesh->triangles.back().points[0];
        const float r = c.size / 2;
        expectNear(last, Vec3(std::sin(c.cone * kDeg) * r, std::cos(c.cone * kDeg) * r, 0), 2e-5f * c.size, c.fields);
    }
}

TEST_F(Light2DEmitterTest, FullCircleWithoutObstaclesIsAClosedDiscOfLightDetailTriangles) {
    std::string json = scene(R"("lightDetail": 7, "lightSize": 3)");
    json.replace(json.find(R"("name": "Light",)"), 16, R"("name": "Light", "position": [1, 2, 0.5], "rotation": [0, 0, 30],)");
    build(json);
    frame();
    const Light2DEmitter& l = emitter("/Light");
    const auto& tris = l.mesh->triangles;
    ASSERT_EQ(tris.size(), 7u);
    const Vec3 p(1, 2, 0.5f);
    const Vec3 up = obj("/Light")->up();
    expectNear(tris[0].points[1], p + 1.5f * up, 1e-5f, "the first ray goes along the emitter's up axis");
    const Vec3 right = obj("/Light")->right();
    const float a = 360.0f / 7 * kDeg;
    expectNear(tris[0].points[0], p + 1.5f * (std::sin(a) * right + std::cos(a) * up), 1e-5f, "and turns towards its right");
    double area = 0;
    for (size_t i = 0; i < tris.size(); ++i) {
        const std::string what = "triangle " + std::to_string(i);
        expectNear(tris[i].points[2], p, 1e-6f, what + " centre");
        EXPECT_NEAR(glm::length(tris[i].points[0] - p), 1.5f, 1e-5f) << what;
        EXPECT_NEAR(glm::length(tris[i].points[1] - p), 1.5f, 1e-5f) << what;
        expectNear(tris[i].points[1], tris[i == 0 ? 6 : i - 1].points[0], 1e-5f, what + " shares its edge");
        EXPECT_EQ(tris[i].color, Color(1, 1, 1, 0.4f)) << what;
        area += 0.5 * glm::length(glm::cross(tris[i].points[0] - p, tris[i].points[1] - p));
    }
    EXPECT_NEAR(area, 3.5 * 1.5 * 1.5 * std::sin(2 * std::numbers::pi / 7), 1e-4);
}

TEST_F(Light2DEmitterTest, RaysStopAtCollidersOnTheShadowLayers) {
    // A wall across the light's up direction at y = 1 (layer 3) and a post at x = 0.6 (layer 0).
    const std::string obstacles = R"(,
        { "name": "Wall", "layer": 3, "position": [0, 1.5, 0], "components": [ { "type": "BoxCollider2D", "size": [4, 1] } ] },
        { "name": "Post", "position": [0.8, 0, 0], "components": [ { "type": "CircleCollider2D", "radius": 0.2 } ] })";
    struct Case {
        const char* mask;
        float up, right; // lengths of the rays at 0 and 90 degrees
        const char* upHit;
    };
    const std::vector<Case> cases = {
        {"4294967295", 1, 0.6f, "Wall"},
        {"8", 1, 2, "Wall"}, // layer 3 only
        {"1", 2, 0.6f, ""},  // layer 0 only
        {"0", 2, 2, ""},
    };
    for (const Case& c : cases) {
        Engine fresh;
        buildScene(fresh,
                   parseJson(scene(std::string(R"("lightDetail": 4, "lightSize": 4, "shadowMask": )") + c.mask, obstacles), "inline.json"),
                   "inline.json");
        fresh.frame(1.0 / 60);
        const Light2DEmitter& l = *fresh.find("/Light")->getComponent<Light2DEmitter>();
        // Steps of 90 degrees: triangle 1 runs from the ray at 90 degrees back to the one at 0.
        expectNear(l.mesh->triangles[0].points[1], Vec3(0, c.up, 0), 1e-5f, c.mask);
        expectNear(l.mesh->triangles[0].points[0], Vec3(c.right, 0, 0), 1e-5f, c.mask);
        const SceneObject* hit = l.lastRayHits()[0];
        EXPECT_EQ(hit ? hit->name() : std::string(), c.upHit) << c.mask;
    }
}

TEST_F(Light2DEmitterTest, DirectionalLightCastsDownAcrossItsSquareAndSendsNoEvents) {
    build(scene(R"("lightType": "Directional", "lightDetail": 4, "lightSize": 2, "enableEvents": true)",
                R"(, { "name": "Block", "position": [0, -0.4, 0],
                      "components": [ { "type": "BoxCollider2D", "size": [0.4, 0.2] } ] })"));
    frame();
    frame();
    const auto& tris = emitter("/Light").mesh->triangles;
    ASSERT_EQ(tris.size(), 8u);
    // Lines at x = -1, -0.5, 0, 0.5, 1 from the top edge (y = 1) down; only x = 0 meets the block.
    auto endAt = [](float x) { return x == 0 ? Vec3(0, -0.3f, 0) : Vec3(x, -1, 0); };
    for (int g = 1; g <= 4; ++g) {
        const float a = -1 + 0.5f * static_cast<float>(g - 1), b = a + 0.5f;
        const std::string what = "strip " + std::to_string(g);
        const Light2DTriangle& first = tris[static_cast<size_t>(2 * g - 2)];
        const Light2DTriangle& second = tris[static_cast<size_t>(2 * g - 1)];
        expectNear(first.points[0], Vec3(a, 1, 0), 1e-5f, what);
        expectNear(first.points[1], endAt(a), 1e-5f, what);
        expectNear(first.points[2], endAt(b), 1e-5f, what);
        expectNear(second.points[0], Vec3(b, 1, 0), 1e-5f, what);
        expectNear(second.points[1], Vec3(a, 1, 0), 1e-5f, what);
        expectNear(second.points[2], endAt(b), 1e-5f, what);
        // Planar mapping at 90 degrees: (x, y) / size turned a quarter, around the middle.
        EXPECT_NEAR(first.uvs[0].x, -0.5f + 0.5f, 1e-5f) << what;
        EXPECT_NEAR(first.uvs[0].y, a / 2 + 0.5f, 1e-5f) << what;
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(Light2DEmitterTest, TextureCoordinatesFollowTheMapping) {
    struct Case {
        const char* fields;
        Vec2 up, right, centre; // coordinates of the ray ends at 0 and 90 degrees and the centre
    };
    const std::vector<Case> cases = {
        // Radial: U is the distance over the radius plus uvVariable, V is 0.
        {R"("uvMapping": "Radial", "uvVariable": 0.25)", {1.25f, 0}, {1.25f, 0}, {0.25f, 0}},
        // Planar: offsets over the size, turned by uvVariable, around (0.5, 0.5).
        {R"("uvMapping": "Planer", "uvVariable": 0)", {0.5f, 1}, {1, 0.5f}, {0.5f, 0.5f}},
        {R"("uvMapping": "Planer", "uvVariable": 90)", {0, 0.5f}, {0.5f, 1}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        Engine fresh;
        buildScene(fresh, parseJson(scene(std::string(R"("lightDetail": 4, "lightSize": 2, )") + c.fields), "inline.json"), "inline.json");
        fresh.frame(1.0 / 60);
        const Light2DTriangle& t = fresh.find("/Light")->getComponent<Light2DEmitter>()->mesh->triangles[0];
        EXPECT_NEAR(t.uvs[0].x, c.right.x, 1e-5f) << c.fields;
        EXPECT_NEAR(t.uvs[0].y, c.right.y, 1e-5f) << c.fields;
        EXPECT_NEAR(t.uvs[1].x, c.up.x, 1e-5f) << c.fields;
        EXPECT_NEAR(t.uvs[1].y, c.up.y, 1e-5f) << c.fields;
        EXPECT_NEAR(t.uvs[2].x, c.centre.x, 1e-5f) << c.fields;
        EXPECT_NEAR(t.uvs[2].y, c.centre.y, 1e-5f) << c.fields;
    }
}

TEST_F(Light2DEmitterTest, StaticLightKeepsItsGeometryAndRefreshesCoordinatesAndColour) {
    build(scene(R"("isStatic": true, "lightDetail": 4, "lightSize": 4, "uvMapping": "Radial", "uvVariable": 0.1)",
                R"(, { "name": "Wall", "position": [0, 1.5, 0], "components": [ { "type": "BoxCollider2D", "size": [4, 1] } ] })"));
    obj("/Light")->addComponent<Light2D_UVRotation>().speed = 0.6f;
    frame();
    Light2DEmitter& l = emitter("/Light");
    expectNear(l.mesh->triangles[0].points[1], Vec3(0, 1, 0), 1e-5f, "built once at start");
    obj("/Wall")->setPosition(Vec3(0, 5, 0));
    l.lightColor = Color(1, 0, 0, 0.5f);
    for (int i = 0; i < 30; ++i) frame();
    expectNear(l.mesh->triangles[0].points[1], Vec3(0, 1, 0), 1e-5f, "not rebuilt");
    EXPECT_EQ(l.mesh->triangles[0].color, Color(1, 0, 0, 0.5f));
    // The turner adds 0.6 per second in each of the 31 frames, after the emitter's own update.
    EXPECT_NEAR(l.uvVariable, 0.1f + 0.6f * 31 / 60, 1e-4f);
    const float mapped = 0.1f + 0.6f * 30 / 60;
    EXPECT_NEAR(l.mesh->triangles[0].uvs[1].x, 1.0f / 2 + mapped, 1e-4f);
    EXPECT_NEAR(l.mesh->triangles[0].uvs[2].x, mapped, 1e-4f);
}

TEST_F(Light2DEmitterTest, EmitterScaleUndoesTheRootsAndAnEmitterWithoutRenderersDoesNothing) {
    build(R"({ "objects": [
        { "name": "Root", "scale": [2, 4, 0], "children": [ { "name": "Mid", "scale": [3, 3, 3], "children": [
            { "name": "Light", "components": [ { "type": "Light2DEmitter", "enableEvents": true } ] } ] } ] },
        { "name": "Ball", "position": [0, 0.3, 0], "components": [ { "type": "CircleCollider2D", "radius": 0.1 } ] } ] })");
    for (int i = 0; i < 3; ++i) frame();
    Light2DEmitter& l = emitter("/Root/Mid/Light");
    EXPECT_TRUE(l.mesh->triangles.empty());
    EXPECT_TRUE(l.lastRayHits().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(obj("/Root/Mid/Light")->localScale(), Vec3(1)) << "no renderers, not even the safe values";

    SceneObject* cam = e.createObject("Camera");
    cam->addComponent<Camera>();
    l.assignedRenderers.push_back(&cam->addComponent<Light2DRenderer>());
    frame();
    // 1 / the root's scale; a zero component has no inverse and keeps 1.
    EXPECT_EQ(obj("/Root/Mid/Light")->localScale(), Vec3(0.5f, 0.25f, 1));
    EXPECT_EQ(l.mesh->triangles.size(), 200u);
    EXPECT_EQ(takeEvents(), (std::vector<BeamEvent>{{"enter", "Ball", &l}, {"stay", "Ball", &l}}));
}

TEST_F(Light2DEmitterTest, BeamNotificationsFollowTheBookkeeping) {
    // Rays every 75 degrees from 0 to 300: A sits on the ray at 75, B on the ray at 0 (which
    // is only ever the second ray of a step), C on the rays at 150 and 225.
    build(scene(R"("enableEvents": true, "lightDetail": 4, "coneAngle": 300, "lightSize": 10)", R"(,
        { "name": "A", "position": [1.93185, 0.51764, 0], "components": [ { "type": "CircleCollider2D", "radius": 0.3 } ] },
        { "name": "B", "position": [0, 2, 0], "components": [ { "type": "CircleCollider2D", "radius": 0.3 } ] },
        { "name": "C", "position": [0, -3, 0], "components": [ { "type": "CircleCollider2D", "radius": 2.5 } ] })"));
    Light2DEmitter* l = &emitter("/Light");
    auto ev = [l](const char* kind, const char* object) { return BeamEvent{kind, object, l}; };
    using Events = std::vector<BeamEvent>;

    frame();                        // two builds: at start and in the frame's update
    EXPECT_EQ(takeEvents(), (Events{// build 1: step 1 (75, 0), step 2 (150, 75), step 3 (225, 150)
                                    ev("enter", "A"), ev("enter", "B"), ev("enter", "C"), ev("stay", "A"), ev("stay", "C"),
                                    // build 2: the first ray of step 1 finds A lit, so B's stay is left out
                                    ev("stay", "A"), ev("stay", "C")}));
    EXPECT_EQ(l->stayList.size(), 2u);
    EXPECT_EQ(l->detectorList.size(), 3u);

    // A and C leave the beam together: no word in the build that misses them, both exits at the
    // start of the next build. B gets its stay now that the ray before it hits nothing.
    obj("/A")->setPosition(Vec3(50, 0, 0));
    obj("/C")->setPosition(Vec3(50, 50, 0));
    frame();
    EXPECT_EQ(takeEvents(), (Events{ev("stay", "B")}));
    frame();
    EXPECT_EQ(takeEvents(), (Events{ev("exit", "A"), ev("exit", "C"), ev("stay", "B")}));
    EXPECT_EQ(l->detectorList.size(), 1u);

    // Back in: a fresh enter, and a stay from the next ray that finds it lit.
    obj("/C")->setPosition(Vec3(0, -3, 0));
    frame();
    EXPECT_EQ(takeEvents(), (Events{ev("stay", "B"), ev("enter", "C"), ev("stay", "C")}));

    // An object destroyed while lit (it goes at the end of the frame) is dropped without a word.
    e.destroy(obj("/B"));
    frame();
    frame();
    EXPECT_EQ(takeEvents(), (Events{ev("stay", "B"), ev("stay", "C"), ev("stay", "C")}));
    EXPECT_EQ(l->detectorList.size(), 1u);
}

} // namespace
