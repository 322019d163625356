// A full sample frame (sky, fog, lit and transparent primitives, a scope lens render texture,
// UI text and images, toasts) rendered and written as sdl_demo.png next to the test binary.
#include "GlTestSupport.h"

#include "sdl/PngFile.h"

#include <iostream>
#include <set>

namespace ls::test {
namespace {

// Builds one draw item from position, size and colour. The transparent flag follows from an alpha
// below 1, but the caller still has to put the item into the matching camera list.
DrawItem placed(PrimitiveMesh mesh, Vec3 at, Vec3 scale, Color color, float yawDegrees = 0, bool lit = true) {
    DrawItem d;
    d.mesh = mesh;
    // Applied to a vertex from right to left: scale, then turn about the vertical axis, then move.
    // Scaling first keeps the sizes along the mesh's own axes, whatever the yaw.
    d.model = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), at), glm::radians(yawDegrees), Vec3(0, 1, 0)), scale);
    d.material.color = color;
    d.material.lit = lit;
    d.material.transparent = color.a < 1;
    return d;
}

// A round target board: a white square with red and white rings, facing the range.
void board(std::vector<DrawItem>& out, Vec3 at, float size) {
    out.push_back(placed(PrimitiveMesh::Box, at, {size, size, 0.08f}, {0.93f, 0.9f, 0.82f, 1}));
    const float rings[] = {0.9f, 0.6f, 0.3f};
    const Color colors[] = {{0.8f, 0.1f, 0.1f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.8f, 0.1f, 0.1f, 1}};
    for (int i = 0; i < 3; ++i) {
        DrawItem ring;
        ring.mesh = PrimitiveMesh::Cylinder;
        ring.model = glm::scale(
            glm::rotate(glm::translate(Mat4(1.0f), at - Vec3(0, 0, 0.05f + 0.01f * i)), glm::radians(90.0f), Vec3(1, 0, 0)),
            {size * rings[i], 0.01f, size * rings[i]});
        ring.material.color = colors[i];
        out.push_back(ring);
    }
    out.push_back(placed(PrimitiveMesh::Cylinder, at - Vec3(0, size * 0.5f + 0.6f, -0.1f), {0.1f, 0.6f, 0.1f}, {0.45f, 0.3f, 0.18f, 1}));
}

FrameDrawList showcase() {
    FrameDrawList f;
    f.sky = {{0.22f, 0.42f, 0.8f, 1}, {0.78f, 0.85f, 0.92f, 1}, {0.4f, 0.36f, 0.3f, 1}};
    f.fog = {true, {0.74f, 0.81f, 0.88f, 1}, 0.018f};
    f.light.sunDirection = {-0.4f, -0.75f, 0.55f};

    CameraView eye = lookCamera({0, 1.7f, -6}, {0, 1.4f, 10});
    auto& o = eye.opaque;
    o.push_back(placed(PrimitiveMesh::Plane, {0, 0, 40}, {12, 1, 12}, {0.36f, 0.55f, 0.26f, 1}));
    o.push_back(placed(PrimitiveMesh::Box, {0, 0.45f, -2}, {5, 0.9f, 1}, {0.5f, 0.34f, 0.2f, 1}));
    // Bottles on the bench: bodies and necks.
    for (int i = 0; i < 6; ++i) {
        const Vec3 at{-2.0f + 0.8f * i, 0.9f + 0.25f, -2};
        const Color glass = i % 2 ? Color{0.15f, 0.5f, 0.2f, 1} : Color{0.45f, 0.28f, 0.1f, 1};
        o.push_back(placed(PrimitiveMesh::Cylinder, at, {0.18f, 0.125f, 0.18f}, glass));
        o.push_back(placed(PrimitiveMesh::Capsule, at + Vec3(0, 0.2f, 0), {0.07f, 0.1f, 0.07f}, glass));
    }
    board(o, {-3, 1.6f, 8}, 1.2f);
    board(o, {2.5f, 1.8f, 16}, 1.5f);
    board(o, {-1, 2.2f, 30}, 2.0f);
    board(o, {4, 2.6f, 55}, 2.5f);
    // Trees fading into the fog.
    for (int i = 0; i < 14; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * (9.0f + 3.0f * (i % 3));
        const float z = 6.0f + 7.0f * i;
        o.push_back(placed(PrimitiveMesh::Cylinder, {x, 0.8f, z}, {0.35f, 0.8f, 0.35f}, {0.4f, 0.27f, 0.15f, 1}));
        o.push_back(placed(PrimitiveMesh::Cone, {x, 3.4f, z}, {2.6f, 3.6f, 2.6f}, {0.16f, 0.4f, 0.2f, 1}));
    }
    o.push_back(placed(PrimitiveMesh::Sphere, {6, 0.6f, 4}, {1.2f, 1.2f, 1.2f}, {0.55f, 0.55f, 0.58f, 1}));
    o.push_back(placed(PrimitiveMesh::Quad, {-6, 2.5f, 12}, {3, 2, 1}, {0.9f, 0.8f, 0.3f, 1}, 0, false));
    // Balloons: transparent, back to front, each on a string.
    const Vec3 balloons[] = {{3, 4.0f, 22}, {-2, 3.4f, 14}, {1, 3.0f, 9}, {-1.2f, 2.6f, 5}};
    const Color tints[] = {{0.2f, 0.4f, 0.95f, 0.7f}, {0.95f, 0.85f, 0.1f, 0.7f}, {0.9f, 0.15f, 0.2f, 0.7f}, {0.6f, 0.2f, 0.85f, 0.7f}};
    for (int i = 0; i < 4; ++i) {
        eye.transparent.push_back(placed(PrimitiveMesh::Sphere, balloons[i], {0.6f, 0.75f, 0.6f}, tints[i]));
        o.push_back(placed(PrimitiveMesh::Box, balloons[i] - Vec3(0, 1.1f, 0), {0.02f, 1.5f, 0.02f}, {0.9f, 0.9f, 0.9f, 1}, 0, false));
    }

    // The scope: a narrow camera on the far board, drawn into a texture, slightly green.
    CameraView scope = lookCamera({0, 1.7f, -6}, {4, 2.6f, 55}, 6, 1.0f);
    scope.renderTexture = "scope";
    scope.textureWidth = scope.textureHeight = 512;
    scope.depth = 1;
    scope.tint = {0.2f, 0.9f, 0.4f, 0.12f};
    scope.opaque = eye.opaque;
    scope.transparent = eye.transparent;
    f.cameras = {eye, scope};

    TriangleList light; // after-render: a pale wedge of light from the top left
    light.vertices = {{-8, 7, 10}, {-4, 7, 10}, {-6, 0, 6}};
    light.color = {1, 1, 0.7f, 0.18f};
    f.afterRender.push_back(light);

    auto image = [&](float x, float y, float w, float h, Color c) {
        UiDrawItem u;
        u.x = x, u.y = y, u.w = w, u.h = h;
        u.color = c;
        f.ui.push_back(u);
        return &f.ui.back();
    };
    auto text = [&](float x, float y, float w, float h, const std::string& s, float size, TextAlign a, Color c = {1, 1, 1, 1},
                    bool bold = false) {
        UiDrawItem u;
        u.kind = UiDrawItem::Kind::Text;
        u.x = x, u.y = y, u.w = w, u.h = h;
        u.text = s;
        u.fontSize = size;
        u.align = a;
        u.color = c;
        u.bold = bold;
        f.ui.push_back(u);
    };
    image(0, 660, 1280, 60, {0, 0, 0, 0.45f});
    text(20, 660, 400, 60, "Score 1200", 30, TextAlign::Left, {1, 0.9f, 0.3f, 1}, true);
    text(440, 660, 400, 60, "Meadow - Level 3", 26, TextAlign::Center);
    text(860, 660, 400, 60, "Arrows 12", 26, TextAlign::Right);
    image(20, 620, 300, 16, {0.1f, 0.1f, 0.1f, 0.6f});
    image(20, 620, 300, 16, {0.95f, 0.6f, 0.1f, 1})->fillAmount = 0.65f;
    text(330, 612, 200, 32, "Wind 65%", 18, TextAlign::Left);
    // The scope lens, bottom right, framed with a crosshair.
    image(896, 96, 328, 328, {0.05f, 0.05f, 0.05f, 1});
    image(910, 110, 300, 300, {1, 1, 1, 1})->renderTexture = "scope";
    image(1059, 110, 2, 300, {0, 0, 0, 0.9f});
    image(910, 259, 300, 2, {0, 0, 0, 0.9f});
    text(896, 430, 328, 30, "x8 zoom", 20, TextAlign::Center);
    // Buttons.
    image(20, 20, 180, 56, {0.15f, 0.45f, 0.8f, 0.9f});
    text(20, 20, 180, 56, "Pause", 26, TextAlign::Center, {1, 1, 1, 1}, true);
    image(220, 20, 180, 56, {0.75f, 0.2f, 0.2f, 0.9f});
    text(220, 20, 180, 56, "Shoot", 26, TextAlign::Center, {1, 1, 1, 1}, true);
    f.toasts = {"Added 2 Arrows.", "Bottle hit! +50"};
    return f;
}

TEST(DemoFrame, RendersTheShowcaseAndSavesItAsPng) {
    LS_REQUIRE_GL(platform);
    std::cout << "video driver " << platform->videoDriver() << ", GL renderer " << platform->glRenderer() << "\n";
    const FrameDrawList frame = showcase();
    GlRenderer& r = platform->renderer();
    r.render(frame);
    platform->present();
    const std::string path = std::string(LS_TEST_BINARY_DIR) + "/sdl_demo.png";
    ASSERT_TRUE(r.saveScreenshot(path));
    std::cout << "demo frame written to " << path << "\n";

    int w = 0, h = 0;
    std::vector<uint8_t> px;
    std::string error;
    ASSERT_TRUE(readPng(path, w, h, px, error)) << error;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // A busy picture, not one flat colour.
    std::set<uint32_t> colors;
    for (size_t i = 0; i < px.size(); i += 4 * 97) colors.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
    EXPECT_GT(colors.size(), 200u);
}

} // namespace
} // namespace ls::test
