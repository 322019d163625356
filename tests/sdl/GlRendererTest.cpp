// Renders small fixture frames in a hidden window and checks the pixels.
#include "GlTestSupport.h"

#include "sdl/GlProgram.h"
#include "sdl/PngFile.h"

#include <ls/Log.h>
#include <ls/Meshes.h>
#include <ls/Pictures.h>

#include <functional>
#include <tuple>

// Mesa keeps a few allocations alive until exit; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace ls::test {
namespace {

[[maybe_unused]] ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};
const Vec2 kCentre{kWidth / 2.0f, kHeight / 2.0f};

CameraView solidCamera(Color background, Vec3 eye = {0, 0, 0}, Vec3 target = {0, 0, 1}) {
    CameraView c = lookCamera(eye, target);
    c.clear = ClearMode::SolidColor;
    c.background = background;
    return c;
}

// Distance of c from the colour segment a..b.
float segmentDistance(const Color& c, const Color& a, const Color& b) {
    const Vec3 p(c.r, c.g, c.b), u(a.r, a.g, a.b), v(b.r, b.g, b.b);
    const float t = glm::clamp(glm::dot(p - u, v - u) / glm::dot(v - u, v - u), 0.0f, 1.0f);
    return glm::length(p - (u + t * (v - u)));
}

int pixelsDiffering(const Image& img, float x, float y, float w, float h, const Color& from, float tolerance) {
    int n = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px)
            if (distance(img.at(static_cast<float>(px), static_cast<float>(py)), from) > tolerance) ++n;
    return n;
}

TEST(GlRenderer, SkyGradientFollowsViewDirection) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    frame.sky = {{0.1f, 0.2f, 0.9f, 1}, {0.9f, 0.85f, 0.7f, 1}, {0.3f, 0.5f, 0.1f, 1}};
    frame.cameras.push_back(lookCamera({0, 1, 0}, {0, 1, 10}));
    const Image img = renderAndRead(*platform, frame);

    const Color top = img.at(kCentre.x, kHeight - 1), middle = img.at(kCentre.x, kCentre.y), bottom = img.at(kCentre.x, 0);
    // Looking at the horizon: up is between horizon and top, straight ahead is the horizon,
    // down is between horizon and ground.
    EXPECT_LT(segmentDistance(top, frame.sky.horizon, frame.sky.top), 0.03f);
    EXPECT_LT(distance(top, frame.sky.top), distance(top, frame.sky.horizon));
    EXPECT_TRUE(near(middle, frame.sky.horizon, 0.03f));
    EXPECT_LT(segmentDistance(bottom, frame.sky.horizon, frame.sky.bottom), 0.03f);
    EXPECT_LT(distance(bottom, frame.sky.bottom), distance(bottom, frame.sky.horizon));

    // Tilting the camera up brings the top colour to the middle of the picture.
    frame.cameras[0] = lookCamera({0, 1, 0}, {0, 11, 0.01f});
    const Image up = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(up.at(kCentre.x, kCentre.y), frame.sky.top, 0.03f));
}

TEST(GlRenderer, UnlitObjectShowsItsColourWhereItStands) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    CameraView cam = solidCamera(kBlack);
    const Vec3 boxAt{2, 1, 8};
    cam.opaque.push_back(item(PrimitiveMesh::Box, boxAt, {0.2f, 0.6f, 0.9f, 1}));
    frame.cameras.push_back(cam);
    const Image img = renderAndRead(*platform, frame);
    const Vec2 p = project(cam, boxAt);
    EXPECT_TRUE(near(img.at(p.x, p.y), {0.2f, 0.6f, 0.9f, 1}));
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kBlack)); // nothing in the middle
    // Left-handed camera: +x is to the right of the picture.
    EXPECT_GT(p.x, kCentre.x);
}

TEST(GlRenderer, SunLightsFacesTowardsIt) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    frame.light.sunDirection = {0, -1, 0};
    CameraView cam = solidCamera(kBlack, {0, 4, -4}, {0, 0, 0});
    cam.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 0}, kWhite, Vec3(2), true));
    frame.cameras.push_back(cam);
    const Image img = renderAndRead(*platform, frame);
    const Color topFace = img.at(project(cam, {0, 1, 0.3f}).x, project(cam, {0, 1, 0.3f}).y);
    const Color frontFace = img.at(project(cam, {0, -0.3f, -1}).x, project(cam, {0, -0.3f, -1}).y);
    EXPECT_GT(topFace.r, frontFace.r + 0.3f);
    EXPECT_GT(frontFace.r, 0.1f); // ambient still lights the side
    // A grey material stays grey under the default white-ish light.
    EXPECT_NEAR(topFace.r, topFace.b, 0.2f);
}

TEST(GlRenderer, FogBlendsFarObjectsTowardsFogColour) {
    LS_REQUIRE_GL(platform);
    const Color material{0.9f, 0.2f, 0.1f, 1};
    FrameDrawList frame;
    frame.fog = {true, {0.6f, 0.7f, 0.8f, 1}, 0.03f};
    CameraView cam = lookCamera({0, 0, 0}, {0, 0, 1});
    const Vec3 nearAt{-1.5f, 0, 6}, farAt{6, 0, 45};
    cam.opaque.push_back(item(PrimitiveMesh::Sphere, nearAt, material, Vec3(1.5f)));
    cam.opaque.push_back(item(PrimitiveMesh::Sphere, farAt, material, Vec3(8)));
    frame.cameras.push_back(cam);

    const Image fogged = renderAndRead(*platform, frame);
    const Vec2 pn = project(cam, nearAt), pf = project(cam, farAt);
    const Color nearPx = fogged.at(pn.x, pn.y), farPx = fogged.at(pf.x, pf.y);
    EXPECT_LT(distance(farPx, frame.fog.color), distance(nearPx, frame.fog.color));
    EXPECT_LT(distance(nearPx, material), 0.1f);
    EXPECT_GT(distance(farPx, material), 0.3f);
    // Between the two colours, not some third one.
    EXPECT_LT(segmentDistance(farPx, material, frame.fog.color), 0.03f);

    frame.fog.enabled = false;
    const Image clear = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(clear.at(pf.x, pf.y), material));
}

TEST(GlRenderer, NearerOpaqueItemHidesFartherOneInAnyListOrder) {
    LS_REQUIRE_GL(platform);
    for (bool nearFirst : {true, false}) {
        FrameDrawList frame;
        CameraView cam = solidCamera(kBlack);
        const DrawItem nearBox = item(PrimitiveMesh::Box, {0, 0, 5}, kGreen);
        const DrawItem farBox = item(PrimitiveMesh::Box, {0, 0, 10}, kRed, Vec3(4));
        cam.opaque = nearFirst ? std::vector{nearBox, farBox} : std::vector{farBox, nearBox};
        frame.cameras.push_back(cam);
        const Image img = renderAndRead(*platform, frame);
        EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kGreen)) << "near first: " << nearFirst;
        EXPECT_TRUE(near(img.at(kCentre.x + 150, kCentre.y), kRed)) << "near first: " << nearFirst;
    }
}

TEST(GlRenderer, TransparentItemsBlendOverOpaqueOnes) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    CameraView cam = solidCamera(kBlack);
    cam.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 10}, kRed, Vec3(3)));
    // Back to front: a blue pane, then a half-transparent white one nearer.
    cam.transparent.push_back(item(PrimitiveMesh::Quad, {0, 0, 7}, {0, 0, 1, 0.5f}, Vec3(2)));
    cam.transparent.push_back(item(PrimitiveMesh::Quad, {0, 0, 5}, {1, 1, 1, 0.5f}, Vec3(1)));
    frame.cameras.push_back(cam);
    const Image img = renderAndRead(*platform, frame);
    // red -> blue at half -> white at half
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), {0.75f, 0.5f, 0.75f, 1}, 0.03f));
    // Only the blue pane over red, away from the white one.
    const Vec2 side = project(cam, {0.9f, 0, 7});
    EXPECT_TRUE(near(img.at(side.x, side.y), {0.5f, 0, 0.5f, 1}, 0.03f));
}

// Every primitive faces the camera with its outside, whichever way the matrices are built and
// even under a mirroring scale; from inside a closed mesh nothing of it is drawn.
TEST(GlRenderer, PrimitivesShowTheirOutsideUnderAnyHandedness) {
    LS_REQUIRE_GL(platform);
    const PrimitiveMesh meshes[] = {PrimitiveMesh::Box,  PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                                    PrimitiveMesh::Cone, PrimitiveMesh::Quad,   PrimitiveMesh::Plane};
    for (PrimitiveMesh mesh : meshes) {
        for (bool rightHanded : {false, true}) {
            for (float mirror : {1.0f, -1.0f}) {
                // The plane faces up, so look down at it; the quad faces -z, so look along +z.
                const bool plane = mesh == PrimitiveMesh::Plane;
                const Vec3 eye = plane ? Vec3(0, 10, 0.01f) : Vec3(0, 0, -4);
                CameraView cam = rightHanded ? lookCameraRH(eye, {0, 0, 0}) : lookCamera(eye, {0, 0, 0});
                cam.clear = ClearMode::SolidColor;
                cam.background = kBlack;
                cam.opaque.push_back(item(mesh, {0, 0, 0}, kGreen, Vec3(mirror, 1, 1)));
                FrameDrawList frame;
                frame.cameras.push_back(cam);
                const Image img = renderAndRead(*platform, frame);
                EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kGreen))
                    << "mesh " << static_cast<int>(mesh) << " right-handed " << rightHanded << " mirror " << mirror;
            }
        }
    }
    for (bool rightHanded : {false, true}) {
        CameraView cam = rightHanded ? lookCameraRH({0, 0, 0}, {0, 0, 1}) : lookCamera({0, 0, 0}, {0, 0, 1});
        cam.clear = ClearMode::SolidColor;
        cam.background = kBlack;
        cam.opaque.push_back(item(PrimitiveMesh::Sphere, {0, 0, 0}, kGreen, Vec3(20)));
        FrameDrawList frame;
        frame.cameras.push_back(cam);
        const Image img = renderAndRead(*platform, frame);
        EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kBlack)) << "inside, right-handed " << rightHanded;
    }
}

TEST(GlRenderer, ItemsOutsideTheViewAreSkippedButReachingInIsEnough) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    CameraView cam = solidCamera(kBlack);
    cam.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, -5}, kRed));            // behind the camera
    cam.opaque.push_back(item(PrimitiveMesh::Sphere, {40, 0, 10}, kRed));        // far to the right
    cam.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 2000}, kRed, Vec3(5))); // past the far plane
    // Centre well off screen, but long enough to cross the middle of the picture.
    cam.opaque.push_back(item(PrimitiveMesh::Box, {-30, 0, 20}, kGreen, {61, 1, 1}));
    frame.cameras.push_back(cam);
    const Image img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kGreen));
    EXPECT_EQ(platform->renderer().lastFrameStats().items, 1);
}

TEST(GlRenderer, RenderTextureCameraIsShownByUiImageInTheSameFrame) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    frame.cameras.push_back(solidCamera(kRed));
    // Listed after the window camera and never drawn before: must still be ready for the UI.
    CameraView lens = solidCamera(kGreen);
    lens.depth = 5;
    lens.renderTexture = "lens-once";
    lens.textureWidth = lens.textureHeight = 256;
    lens.projection = glm::perspectiveLH_NO(glm::radians(20.0f), 1.0f, 0.1f, 100.0f);
    lens.opaque.push_back(item(PrimitiveMesh::Sphere, {0, 0, 10}, kBlue));
    frame.cameras.push_back(lens);
    UiDrawItem image;
    image.renderTexture = "lens-once";
    image.x = 100, image.y = 100, image.w = 300, image.h = 300;
    frame.ui.push_back(image);

    const Image img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(250, 250), kBlue));            // the lens centre sees the sphere
    EXPECT_TRUE(near(img.at(105, 105), kGreen));           // its corner the lens background
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kRed)); // the window camera's own picture
    EXPECT_TRUE(near(img.at(90, 250), kRed));              // outside the image
}

TEST(GlRenderer, CameraTintIsLaidOverItsPicture) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    CameraView cam = solidCamera(kRed);
    cam.tint = {0, 0, 1, 0.5f};
    frame.cameras.push_back(cam);
    const Image img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), {0.5f, 0, 0.5f, 1}, 0.03f));
}

TEST(GlRenderer, LaterWindowCameraDrawsOverEarlierOne) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    CameraView world = solidCamera(kBlack);
    world.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 3}, kRed)); // nearer than the overlay's box
    CameraView overlay = solidCamera(kBlack);
    overlay.clear = ClearMode::DepthOnly;
    overlay.depth = 1;
    overlay.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 10}, kGreen, Vec3(0.5f)));
    frame.cameras = {world, overlay};
    const Image img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kGreen));
    EXPECT_TRUE(near(img.at(kCentre.x + 80, kCentre.y), kRed));
}

TEST(GlRenderer, AfterRenderTrianglesDrawOverThePicture) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    CameraView cam = solidCamera(kBlack);
    cam.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 4}, kRed));
    frame.cameras.push_back(cam);
    TriangleList tri;
    tri.vertices = {{-3, -3, 20}, {3, -3, 20}, {0, 4, 20}}; // behind the box, still drawn over it
    tri.color = {0, 1, 0, 0.5f};
    frame.afterRender.push_back(tri);
    const Image img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), {0.5f, 0.5f, 0, 1}, 0.03f));
    EXPECT_TRUE(near(img.at(10, 10), kBlack));
}

// A big half-green triangle z metres straight ahead, drawn against the camera's depth; it covers
// the same part of the picture at any z.
TriangleList halfGreenTriangleAhead(float z) {
    TriangleList tri;
    const float k = z / 20;
    tri.vertices = {{-8 * k, -8 * k, z}, {8 * k, -8 * k, z}, {0, 10 * k, z}};
    tri.color = {0, 1, 0, 0.5f};
    tri.depthTested = true;
    return tri;
}

TEST(GlRenderer, DepthTestedAfterRenderTrianglesHideBehindNearerSurfaces) {
    LS_REQUIRE_GL(platform);
    // A red box in the middle at 4 m; a big half-green triangle behind it (20 m) or before it (2 m).
    for (const float z : {20.0f, 2.0f}) {
        SCOPED_TRACE(z);
        FrameDrawList frame;
        CameraView cam = solidCamera(kBlack);
        cam.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 4}, kRed));
        frame.cameras.push_back(cam);
        frame.afterRender.push_back(halfGreenTriangleAhead(z));
        const float k = z / 20;
        const Image img = renderAndRead(*platform, frame);
        EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), z > 4 ? kRed : Color{0.5f, 0.5f, 0, 1}, 0.03f)) << "over the box";
        const Vec2 beside = project(cam, Vec3(4.5f * k, -6 * k, z)); // inside the triangle, off the box
        EXPECT_TRUE(near(img.at(beside.x, beside.y), {0, 0.5f, 0, 1}, 0.03f)) << "beside the box";
        EXPECT_TRUE(near(img.at(10, 10), kBlack));
    }
}

TEST(GlRenderer, DepthTestedAfterRenderTrianglesFadeIntoTheFogByTheirDistance) {
    LS_REQUIRE_GL(platform);
    // A half-green triangle at 2 m and one at 20 m, in fog that keeps exp(-(0.04 * 20)^2) = 0.53
    // of what stands at 20 m; the fog's own colour is black, like the clear colour behind them.
    for (const bool fog : {false, true})
        for (const float z : {2.0f, 20.0f}) {
            SCOPED_TRACE(testing::Message() << "fog " << fog << ", " << z << " m");
            FrameDrawList frame;
            frame.fog = {fog, kBlack, 0.04f};
            const CameraView cam = solidCamera(kBlack);
            frame.cameras.push_back(cam);
            const TriangleList tri = halfGreenTriangleAhead(z);
            frame.afterRender.push_back(tri);
            const Image img = renderAndRead(*platform, frame);
            const Vec3 middle = (tri.vertices[0] + tri.vertices[1] + tri.vertices[2]) / 3.0f;
            const float d = 0.04f * glm::length(middle - cam.position);
            const float kept = fog ? std::exp(-d * d) : 1.0f;
            EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), {0, 0.5f * kept, 0, 1}, 0.03f));
        }
}

TEST(GlRenderer, TexturedAfterRenderTrianglesRepeatTheirTexture) {
    LS_REQUIRE_GL(platform);
    std::string error;
    ASSERT_TRUE(writePng((contentRoot() / "assets/sprites/stripes.png").string(), 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, error)) << error;
    FrameDrawList frame;
    const CameraView cam = solidCamera(kBlack);
    frame.cameras.push_back(cam);
    // A quad whose U runs from 0 to 2 across: the red and blue halves twice over.
    TriangleList quad;
    const Vec3 a{-8, -4, 20}, b{8, -4, 20}, c{8, 4, 20}, d{-8, 4, 20};
    quad.vertices = {a, b, c, a, c, d};
    quad.uvs = {{0, 0.5f}, {2, 0.5f}, {2, 0.5f}, {0, 0.5f}, {2, 0.5f}, {0, 0.5f}};
    quad.texture = "stripes";
    quad.color = {1, 1, 1, 1};
    frame.afterRender.push_back(quad);
    const Image img = renderAndRead(*platform, frame);
    for (float u : {0.25f, 0.75f, 1.25f, 1.75f}) { // texel centres
        const Vec2 px = project(cam, Vec3(-8 + 8 * u, 0, 20));
        EXPECT_TRUE(near(img.at(px.x, px.y), u - std::floor(u) < 0.5f ? kRed : kBlue, 0.05f)) << "U " << u;
    }
    EXPECT_TRUE(near(img.at(10, 10), kBlack));
}

TEST(GlRenderer, TextLeavesGlyphsOnlyInsideItsRect) {
    LS_REQUIRE_GL(platform);
    const Color background{0.1f, 0.15f, 0.3f, 1};
    FrameDrawList frame;
    frame.cameras.push_back(solidCamera(background));
    UiDrawItem text;
    text.kind = UiDrawItem::Kind::Text;
    text.text = "Score 120";
    text.x = 400, text.y = 300, text.w = 480, text.h = 80;
    text.fontSize = 48;
    text.color = {1, 0.9f, 0.2f, 1};
    frame.ui.push_back(text);

    const Image img = renderAndRead(*platform, frame);
    EXPECT_GT(pixelsDiffering(img, 400, 300, 480, 80, background, 0.05f), 300);
    EXPECT_EQ(pixelsDiffering(img, 300, 200, 680, 90, background, 0.05f), 0); // below the rect

    // The same frame at half the UI scale puts the text in the lower-left quarter.
    frame.uiScale = 0.5f;
    const Image half = renderAndRead(*platform, frame);
    EXPECT_GT(pixelsDiffering(half, 200, 150, 240, 40, background, 0.05f), 80);
    EXPECT_EQ(pixelsDiffering(half, 400, 300, 480, 80, background, 0.05f), 0);

    frame.ui[0].text.clear();
    EXPECT_EQ(pixelsDiffering(renderAndRead(*platform, frame), 400, 300, 480, 80, background, 0.05f), 0);
}

TEST(GlRenderer, TextAlignmentPlacesTheStringInItsRect) {
    LS_REQUIRE_GL(platform);
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        FrameDrawList frame;
        frame.cameras.push_back(solidCamera(kBlack));
        UiDrawItem text;
        text.kind = UiDrawItem::Kind::Text;
        text.text = "ok";
        text.x = 100, text.y = 100, text.w = 1000, text.h = 60;
        text.fontSize = 40;
        text.align = align;
        frame.ui.push_back(text);
        const Image img = renderAndRead(*platform, frame);
        // All ink falls in the third of the rect the alignment names.
        const float third = 1000.0f / 3;
        const float from = 100 + third * static_cast<float>(static_cast<int>(align));
        const int inThird = pixelsDiffering(img, from, 100, third, 60, kBlack, 0.1f);
        EXPECT_GT(inThird, 50) << static_cast<int>(align);
        EXPECT_EQ(pixelsDiffering(img, 0, 0, kWidth, kHeight, kBlack, 0.1f), inThird) << static_cast<int>(align);
    }
}

TEST(GlRenderer, UiImageFillsFromTheLeftAndKeepsSpriteAspect) {
    LS_REQUIRE_GL(platform);
    // A 2x1 sprite: red left half, blue right half; and a 1x2: green top, white bottom.
    std::string error;
    ASSERT_TRUE(writePng((contentRoot() / "assets/sprites/halves.png").string(), 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, error)) << error;
    ASSERT_TRUE(writePng((contentRoot() / "assets/sprites/tall.png").string(), 1, 2, {0, 255, 0, 255, 255, 255, 255, 255}, error)) << error;
    FrameDrawList frame;
    frame.cameras.push_back(solidCamera(kBlack));
    UiDrawItem plain;
    plain.x = 0, plain.y = 0, plain.w = 200, plain.h = 100;
    plain.color = {1, 1, 0, 1};
    plain.fillAmount = 0.5f;
    UiDrawItem halves;
    halves.sprite = "halves";
    halves.x = 300, halves.y = 0, halves.w = 400, halves.h = 200;
    UiDrawItem tall;
    tall.sprite = "tall";
    tall.x = 800, tall.y = 0, tall.w = 400, tall.h = 200; // 100 wide once its aspect is kept
    tall.preserveAspect = true;
    frame.ui = {plain, halves, tall};

    const Image img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(50, 50), {1, 1, 0, 1}));
    EXPECT_TRUE(near(img.at(150, 50), kBlack));
    EXPECT_TRUE(near(img.at(305, 100), kRed));
    EXPECT_TRUE(near(img.at(695, 100), kBlue));
    EXPECT_TRUE(near(img.at(1000, 195), kGreen)); // first image row at the top
    EXPECT_TRUE(near(img.at(1000, 5), kWhite));
    EXPECT_TRUE(near(img.at(940, 100), kBlack)); // outside the kept aspect
    EXPECT_TRUE(near(img.at(1060, 100), kBlack));
}

// A popup's backdrop: a partly transparent image over the whole window. Everything listed before
// it (the window camera with its tint, a camera drawing over it, flat and textured triangles over
// the picture, a render texture, an image and a text shown by the UI) takes its share of the
// backdrop's colour, and what is listed after it does not; with two backdrops (a popup over a
// page), each item takes the ones after it. The picture is the one that backdrops a pixel short
// of the window's left edge give, which are blended over the window like any other image.
FrameDrawList frameUnderBackdrops(const std::vector<Color>& backdrops, float backdropLeft) {
    FrameDrawList frame;
    CameraView world = solidCamera(kRed);
    world.tint = {0, 0, 1, 0.5f};
    world.opaque.push_back(item(PrimitiveMesh::Box, {0, 0, 4}, kGreen));
    CameraView overlay = solidCamera(kBlack);
    overlay.clear = ClearMode::DepthOnly;
    overlay.depth = 1;
    overlay.opaque.push_back(item(PrimitiveMesh::Box, {3, 1, 6}, kWhite, Vec3(0.8f)));
    CameraView lens = solidCamera(kGreen);
    lens.renderTexture = "backdrop-lens";
    lens.textureWidth = lens.textureHeight = 64;
    frame.cameras = {world, overlay, lens};
    TriangleList flat;
    flat.vertices = {{-9, -6, 20}, {-5, -6, 20}, {-7, -2, 20}};
    flat.color = {1, 1, 0, 0.5f};
    TriangleList striped;
    striped.vertices = {{5, -6, 20}, {9, -6, 20}, {7, -2, 20}};
    striped.uvs = {{0, 0.5f}, {2, 0.5f}, {1, 0.5f}};
    striped.texture = "backdrop-stripes";
    striped.color = {1, 1, 1, 0.75f};
    frame.afterRender = {flat, striped};
    UiDrawItem shown;
    shown.renderTexture = "backdrop-lens";
    shown.x = 100, shown.y = 500, shown.w = 150, shown.h = 150;
    UiDrawItem under;
    under.x = 900, under.y = 100, under.w = 100, under.h = 100;
    UiDrawItem label;
    label.kind = UiDrawItem::Kind::Text;
    label.text = "Under the backdrop";
    label.x = 300, label.y = 600, label.w = 500, label.h = 60, label.fontSize = 40;
    frame.ui = {shown, under, label};
    for (size_t b = 0; b < backdrops.size(); ++b) {
        UiDrawItem backdrop;
        backdrop.color = backdrops[b];
        backdrop.x = backdropLeft, backdrop.y = 0, backdrop.w = kWidth - backdropLeft, backdrop.h = kHeight;
        frame.ui.push_back(backdrop);
        UiDrawItem between = under; // over this backdrop, under the next
        between.x = 1100, between.y = 100 + 200 * static_cast<float>(b);
        frame.ui.push_back(between);
    }
    return frame;
}

TEST(GlRenderer, BackdropsOverTheWindowMixEverythingBeforeThemAsBlendingThemWould) {
    LS_REQUIRE_GL(platform);
    std::string error;
    ASSERT_TRUE(writePng((contentRoot() / "assets/sprites/backdrop-stripes.png").string(), 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, error))
        << error;
    const Color black{0, 0, 0, 0.5f}, slate{0.06f, 0.09f, 0.13f, 0.8f}, dim{0, 0, 0, 0.44f};
    for (const std::vector<Color>& backdrops : {std::vector<Color>{black}, std::vector<Color>{slate, dim}}) {
        SCOPED_TRACE(backdrops.size());
        const Image folded = renderAndRead(*platform, frameUnderBackdrops(backdrops, 0));
        const Image blended = renderAndRead(*platform, frameUnderBackdrops(backdrops, 1));
        int differing = 0;
        for (int y = 2; y < kHeight; y += 4)
            for (int x = 2; x < kWidth; x += 4) {
                const auto px = static_cast<float>(x), py = static_cast<float>(y);
                if (distance(folded.at(px, py), blended.at(px, py)) > 2.5f / 255) ++differing;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(near(folded.at(1150, 100 + 200.0f * static_cast<float>(backdrops.size() - 1) + 50), kWhite)); // over them all
    }
    // One black backdrop at half strength halves everything under it.
    const Image img = renderAndRead(*platform, frameUnderBackdrops({black}, 0));
    const CameraView eye = solidCamera(kBlack);
    const Vec2 box = project(eye, {3, 1, 6}), flat = project(eye, {-7, -14.0f / 3, 20});
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), {0, 0.25f, 0.25f, 1}, 0.03f)); // the box, tinted
    EXPECT_TRUE(near(img.at(20, 700), {0.25f, 0, 0.25f, 1}, 0.03f));              // the background
    EXPECT_TRUE(near(img.at(box.x, box.y), {0.5f, 0.5f, 0.5f, 1}, 0.03f));        // the camera over the world
    EXPECT_TRUE(near(img.at(flat.x, flat.y), {0.375f, 0.25f, 0.125f, 1}, 0.03f)); // half yellow over it
    EXPECT_TRUE(near(img.at(175, 575), {0, 0.5f, 0, 1}, 0.03f));                  // the render texture
    EXPECT_TRUE(near(img.at(950, 150), {0.5f, 0.5f, 0.5f, 1}, 0.03f));            // the image under it
}

// A w x h texture of columns: each column's colour picked by its index.
void writeColumns(const std::string& name, int w, int h, const std::function<Color(int column)>& colour) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = colour(x);
            for (float v : {c.r, c.g, c.b, c.a}) rgba.push_back(static_cast<uint8_t>(std::lround(v * 255)));
        }
    std::string error;
    ASSERT_TRUE(writePng((contentRoot() / "assets" / "textures" / (name + ".png")).string(), w, h, rgba, error)) << error;
}

TEST(GlRenderer, TexturedSurfaceShowsItsTexelsTiledTintedAndMipmapped) {
    LS_REQUIRE_GL(platform);
    writeColumns("halves", 64, 64, [](int x) { return x < 32 ? kRed : kBlue; });
    writeColumns("stripes", 64, 64, [](int x) { return (x / 2) % 2 ? kRed : kBlue; });
    FrameDrawList frame;
    CameraView cam = solidCamera(kBlack);
    DrawItem quad = item(PrimitiveMesh::Quad, {0, 0, 5}, kWhite, Vec3(4));
    quad.material.texture = "halves";
    cam.opaque.push_back(quad);
    frame.cameras.push_back(cam);
    auto at = [&](const Image& img, float localX) {
        const Vec2 p = project(cam, {localX * 4, 0, 5});
        return img.at(p.x, p.y);
    };
    // u runs with +x of the quad: the texture's left half shows on the left.
    const Image once = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(at(once, -0.25f), kRed, 0.05f));
    EXPECT_TRUE(near(at(once, 0.25f), kBlue, 0.05f));
    // Twice across: the second quarter of the quad is the first tile's blue half.
    frame.cameras[0].opaque[0].material.textureScale = {2, 1};
    frame.cameras[0].opaque[0].material.color = {1, 1, 0, 1}; // multiplies: blue goes, red stays
    const Image tiled = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(at(tiled, -0.375f), kRed, 0.05f));
    EXPECT_TRUE(near(at(tiled, -0.125f), kBlack, 0.05f));
    EXPECT_TRUE(near(at(tiled, 0.125f), kRed, 0.05f));

    // Two-texel stripes shown a few pixels wide: a smaller mip level is sampled, so every pixel
    // is the stripes' average rather than one stripe or the other (marked, so that the item,
    // small on screen, keeps its texture).
    frame.cameras[0].opaque[0] = item(PrimitiveMesh::Quad, {0, 0, 40}, kWhite, Vec3(1.2f));
    frame.cameras[0].opaque[0].material.texture = "stripes";
    frame.cameras[0].opaque[0].material.markings = true;
    const Image far = renderAndRead(*platform, frame);
    const Vec2 lo = project(cam, {-0.4f, -0.4f, 40}), hi = project(cam, {0.4f, 0.4f, 40});
    ASSERT_GT(hi.x - lo.x, 8);
    float worst = 0;
    for (float y = lo.y; y < hi.y; ++y)
        for (float x = lo.x; x < hi.x; ++x) {
            const Color c = far.at(x, y);
            worst = std::max(worst, std::fabs(c.r - c.b));
            EXPECT_GT(c.r + c.b, 0.7f);
        }
    EXPECT_LT(worst, 0.2f);
}

// Items small on screen are drawn in their texture's average colour, a little larger their
// texture fades in from it; a texture with markings keeps its detail at any size; a magnified
// texture stays filtered, and so does the ground's if it has contrast; a smooth ground texture
// is sampled from the nearest texel.
TEST(GlRenderer, SmallItemsTakeTheirTexturesAverageColourUnlessTheTextureCarriesMarkings) {
    LS_REQUIRE_GL(platform);
    writeColumns("halves", 64, 64, [](int x) { return x < 32 ? kRed : kBlue; });
    const Color dim{0.4f, 0.4f, 0.4f, 1}, light{0.48f, 0.4f, 0.4f, 1}; // luminance 0.40 and 0.42
    writeColumns("faint", 64, 64, [&](int x) { return x < 32 ? dim : light; });
    // A quad of side s at 5 m is about 90 * s px in radius on screen.
    DrawItem big = item(PrimitiveMesh::Quad, {-3.1f, 0, 5}, kWhite, Vec3(5.2f));  // about 340 px
    DrawItem small = item(PrimitiveMesh::Quad, {1.2f, 0, 5}, kWhite, Vec3(1.6f)); // about 145 px
    DrawItem marked = item(PrimitiveMesh::Quad, {3.4f, 0, 5}, kWhite, Vec3(1.6f));
    DrawItem fading = item(PrimitiveMesh::Quad, {0, 0, 5}, kWhite, Vec3(2.8f));   // about 250 px, drawn alone
    DrawItem ground = item(PrimitiveMesh::Plane, {0, -1, 6}, kWhite, Vec3(0.5f)); // 5 m square, below the rest
    for (DrawItem* d : {&big, &small, &marked, &fading, &ground}) d->material.texture = "halves";
    marked.material.markings = true;
    small.material.color = {1, 1, 0.5f, 1}; // multiplies the average
    FrameDrawList frame;
    CameraView cam = solidCamera(kBlack);
    cam.opaque = {big, small, marked, ground};
    frame.cameras.push_back(cam);
    const Image img = renderAndRead(*platform, frame);
    frame.cameras[0].opaque = {fading};
    const Image fadingImg = renderAndRead(*platform, frame);
    auto at = [&](const Image& image, const DrawItem& d, float localX) {
        const float side = glm::length(Vec3(d.model[0]));
        const Vec2 p = project(cam, Vec3(d.model[3]) + Vec3(localX * side, 0, 0));
        return image.at(p.x, p.y);
    };
    for (const DrawItem* d : {&big, &marked}) {
        EXPECT_TRUE(near(at(img, *d, -0.25f), kRed, 0.05f));
        EXPECT_TRUE(near(at(img, *d, 0.25f), kBlue, 0.05f));
    }
    const Color average{0.5f, 0, 0.25f, 1};
    EXPECT_TRUE(near(at(img, small, -0.25f), average, 0.03f));
    EXPECT_TRUE(near(at(img, small, 0.25f), average, 0.03f));
    const float contrast = at(fadingImg, fading, -0.25f).r - at(fadingImg, fading, 0.25f).r; // 1 textured, 0 average
    EXPECT_GT(contrast, 0.2f);
    EXPECT_LT(contrast, 0.8f);
    // Across an edge between the texture's halves (a row of pixels from one to the other), how
    // many pixels are neither.
    auto blendedAcross = [&](const Image& image, Vec3 from, Vec3 to, Color left, Color right) {
        const Vec2 a = project(cam, from), b = project(cam, to);
        int blended = 0, seen = 0;
        for (float x = a.x; x < b.x; ++x) {
            const Color c = image.at(x, a.y);
            const bool one = near(c, left, 0.006f) || near(c, right, 0.006f);
            seen += one;
            blended += !one;
        }
        EXPECT_GT(seen, 8);
        return blended;
    };
    // The big quad's edge is filtered (not the nearest texel), and so is the contrasty ground's,
    // magnified as much (a texel is several pixels wide there)...
    EXPECT_GE(blendedAcross(img, {-3.4f, 0, 5}, {-2.4f, 0, 5}, kRed, kBlue), 2);
    EXPECT_GE(blendedAcross(img, {-0.5f, -1, 4}, {0.5f, -1, 4}, kRed, kBlue), 2);
    // ...the smooth ground's is not.
    ground.material.texture = "faint";
    frame.cameras[0].opaque = {ground};
    const Image smooth = renderAndRead(*platform, frame);
    EXPECT_EQ(blendedAcross(smooth, {-0.5f, -1, 4}, {0.5f, -1, 4}, dim, light), 0);
}

TEST(GlRenderer, SunShadowDarkensThePointBehindACasterOnly) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    frame.light.sunDirection = {1, -1, 0}; // the shadow falls to +x of the caster
    frame.light.shadowCentre = {0, 0, 10};
    frame.light.shadowRadius = 20;
    frame.light.shadowStrength = 0.75f;
    CameraView cam = solidCamera(kBlack, {0, 4, 2}, {0, 0, 10});
    const Color grey{0.8f, 0.8f, 0.8f, 1};
    DrawItem ground = item(PrimitiveMesh::Plane, {0, 0, 10}, grey, Vec3(3), true);
    ground.material.castShadows = false;
    const DrawItem caster = item(PrimitiveMesh::Box, {0, 1.5f, 10}, grey, Vec3(1), true);
    cam.opaque = {ground, caster};
    frame.cameras.push_back(cam);
    frame.shadowCasters = {caster};
    // On the ground, the same distance either side of the caster: one in its shadow.
    const Vec2 shaded = project(cam, {1.5f, 0, 10}), lit = project(cam, {-1.5f, 0, 10});
    Image img = renderAndRead(*platform, frame);
    EXPECT_GT(img.at(lit.x, lit.y).r, img.at(shaded.x, shaded.y).r + 0.15f);
    EXPECT_GT(img.at(shaded.x, shaded.y).r, 0.05f); // the sky still lights the shadow
    // Drawn again from the kept map (nothing moved), the same picture.
    const Image again = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(again.at(shaded.x, shaded.y), img.at(shaded.x, shaded.y), 0.01f));
    EXPECT_EQ(platform->renderer().lastFrameStats().shadowPasses, 0);
    // Moved away, the caster takes its shadow with it; off the caster list, it throws none.
    frame.shadowCasters[0].model[3][0] = -3;
    frame.cameras[0].opaque[1].model[3][0] = -3;
    img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(shaded.x, shaded.y), img.at(project(cam, {0.5f, 0, 10}).x, project(cam, {0.5f, 0, 10}).y), 0.03f));
    EXPECT_LT(img.at(project(cam, {-1.5f, 0, 10}).x, project(cam, {-1.5f, 0, 10}).y).r + 0.15f, img.at(shaded.x, shaded.y).r);
    frame.shadowCasters.clear();
    img = renderAndRead(*platform, frame);
    EXPECT_TRUE(near(img.at(project(cam, {-1.5f, 0, 10}).x, project(cam, {-1.5f, 0, 10}).y), img.at(shaded.x, shaded.y), 0.03f));
}

// Round things take the sun's shadow at their vertices, large flat ones per pixel: a roof over
// the right half of a ball darkens that half only, and a bar's narrow shadow shows in the middle
// of a table top, far from its corners.
TEST(GlRenderer, ShadowsFallOnRoundItemsAtTheirVerticesAndAcrossLargeFlatOnesPerPixel) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    frame.light.sunDirection = {0.1f, -1, 0.05f};
    frame.light.shadowCentre = {0, 0, 0};
    frame.light.shadowRadius = 20;
    frame.light.shadowStrength = 0.75f;
    CameraView cam = solidCamera(kBlack, {0, 3, -6}, {-1, 1, 0});
    const Color grey{0.8f, 0.8f, 0.8f, 1};
    const DrawItem ball = item(PrimitiveMesh::Sphere, {0, 1, 0}, grey, Vec3(2), true);
    const DrawItem roof = item(PrimitiveMesh::Box, {1.5f, 3, 0}, grey, {3, 0.1f, 3}, true);
    const DrawItem top = item(PrimitiveMesh::Box, {-3, 0.6f, 0}, grey, {2.4f, 0.08f, 0.8f}, true);
    const DrawItem bar = item(PrimitiveMesh::Box, {-3, 2, 0}, grey, {0.2f, 0.1f, 0.6f}, true);
    cam.opaque = {ball, roof, top, bar};
    frame.cameras.push_back(cam);
    frame.shadowCasters = {ball, roof, top, bar};
    const Image img = renderAndRead(*platform, frame);
    auto at = [&](Vec3 world) {
        const Vec2 p = project(cam, world);
        return img.at(p.x, p.y);
    };
    // The ball's front, up and to either side (the same light but for the roof's shadow).
    const Vec3 left = Vec3(0, 1, 0) + glm::normalize(Vec3(-0.55f, 0.6f, -0.6f)), right{-left.x, left.y, left.z};
    EXPECT_GT(at(left).r, at(right).r + 0.1f);
    EXPECT_GT(at(right).r, 0.05f);
    // On the table top, under the bar and 0.6 m to its left.
    const Vec3 shaded{-2.86f, 0.64f, 0.07f}, lit{-3.6f, 0.64f, 0.07f};
    EXPECT_GT(at(lit).r, at(shaded).r + 0.1f);
}

// The plain look draws the scene as it was before materials and models: the same ground with
// a texture and a caster over it shows flat colour and no shadow, and a model its stand-in.
TEST(GlRenderer, PlainLookDrawsFlatColoursWithoutShadowsAndModelsAsTheirStandIns) {
    LS_REQUIRE_GL(platform);
    writeColumns("halves", 64, 64, [](int x) { return x < 32 ? kRed : kBlue; });
    // A model a quarter the size of the box it stands in for.
    const MeshId small = meshLibrary().add("QuarterBox", PrimitiveMesh::Box, [](MeshDetail d) {
        MeshData m = meshLibrary().build(PrimitiveMesh::Box, d);
        for (MeshVertex& v : m.vertices) v.position *= 0.25f;
        return m;
    });
    FrameDrawList frame;
    frame.light.sunDirection = {1, -1, 0};
    frame.light.shadowCentre = {0, 0, 10};
    frame.light.shadowRadius = 20;
    CameraView cam = solidCamera(kBlack, {0, 4, 2}, {0, 0, 10});
    DrawItem ground = item(PrimitiveMesh::Plane, {0, 0, 10}, kWhite, Vec3(3), true);
    ground.material.castShadows = false;
    ground.material.texture = "halves";
    const DrawItem caster = item(PrimitiveMesh::Box, {0, 1.5f, 10}, kWhite, Vec3(1), true);
    DrawItem model = item(PrimitiveMesh::Box, {-2.2f, 1.0f, 12}, kGreen, Vec3(1));
    model.mesh = small;
    cam.opaque = {ground, caster, model};
    frame.cameras.push_back(cam);
    frame.shadowCasters = {caster};
    const Vec2 shaded = project(cam, {1.5f, 0, 10}), lit = project(cam, {-1.5f, 0, 10});
    const Vec2 modelEdge = project(cam, {-2.2f + 0.4f, 1.0f, 12 - 0.5f});
    auto blueness = [](const Color& c) { return c.b - c.r; };

    const Image full = renderAndRead(*platform, frame);
    EXPECT_GT(blueness(full.at(shaded.x, shaded.y)), 0.1f); // the right half of the texture
    EXPECT_LT(blueness(full.at(lit.x, lit.y)), -0.1f);
    EXPECT_GT(distance(full.at(modelEdge.x, modelEdge.y), kGreen), 0.5f); // outside the small model

    platform->renderer().setPlainLook(true);
    const Image plain = renderAndRead(*platform, frame);
    platform->renderer().setPlainLook(false);
    const Color a = plain.at(shaded.x, shaded.y), b = plain.at(lit.x, lit.y);
    EXPECT_TRUE(near(a, b, 0.03f));         // no shadow on either side
    EXPECT_LT(std::fabs(a.r - a.b), 0.03f); // untextured white, lit grey
    EXPECT_GT(a.r, 0.2f);
    EXPECT_EQ(platform->renderer().lastFrameStats().shadowPasses, 0);
    EXPECT_TRUE(near(plain.at(modelEdge.x, modelEdge.y), kGreen, 0.05f)); // the whole box
}

TEST(GlRenderer, RunTimePictureShowsThroughItsSpriteName) {
    LS_REQUIRE_GL(platform);
    // 2 x 2 pixels: red, green on the top row; blue, white below.
    PictureStore store;
    auto px = std::make_shared<PixelImage>();
    px->width = 2;
    px->height = 2;
    px->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const Picture picture = store.add("checker", px);
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](LogLevel, const std::string& m) { lines.push_back(m); });
    FrameDrawList frame;
    frame.pictures = &store;
    frame.cameras.push_back(solidCamera(kBlack));
    UiDrawItem shown;
    shown.sprite = picture.sprite;
    shown.x = 0, shown.y = 0, shown.w = 400, shown.h = 400;
    UiDrawItem gone; // a picture name the store does not hold
    gone.sprite = std::string(PictureStore::kPrefix) + "999:gone";
    gone.x = 600, gone.y = 0, gone.w = 100, gone.h = 100;
    gone.color = {1, 0, 1, 1};
    frame.ui = {shown, gone};
    const Image img = renderAndRead(*platform, frame);
    setLogSink(std::move(old));
    EXPECT_TRUE(near(img.at(50, 350), kRed)); // the first row at the top
    EXPECT_TRUE(near(img.at(350, 350), kGreen));
    EXPECT_TRUE(near(img.at(50, 50), kBlue));
    EXPECT_TRUE(near(img.at(350, 50), kWhite));
    EXPECT_TRUE(near(img.at(650, 50), {1, 0, 1, 1})); // drawn untextured
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("999:gone") != std::string::npos; }), 1);
}

TEST(GlRenderer, MissingSpriteOrTextureDrawsWhiteAndLogsOnce) {
    LS_REQUIRE_GL(platform);
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](LogLevel, const std::string& m) { lines.push_back(m); });
    FrameDrawList frame;
    frame.cameras.push_back(solidCamera(kBlack));
    UiDrawItem image;
    image.sprite = "no-such-sprite";
    image.x = 0, image.y = 0, image.w = 100, image.h = 100;
    image.color = {0, 1, 1, 1};
    frame.ui.push_back(image);
    CameraView& cam = frame.cameras[0];
    DrawItem box = item(PrimitiveMesh::Box, {0, 0, 5}, kGreen);
    box.material.texture = "no-such-texture";
    cam.opaque.push_back(box);
    Image img;
    for (int i = 0; i < 3; ++i) img = renderAndRead(*platform, frame);
    setLogSink(std::move(old));
    EXPECT_TRUE(near(img.at(50, 50), {0, 1, 1, 1}));
    EXPECT_TRUE(near(img.at(kCentre.x, kCentre.y), kGreen));
    for (const char* name : {"no-such-sprite", "no-such-texture"})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [name](const std::string& l) { return l.find(name) != std::string::npos; }), 1)
            << name;
}

TEST(GlRenderer, ToastsStackFromTheBottomCentreOverEverything) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    frame.cameras.push_back(solidCamera(kWhite));
    UiDrawItem cover; // a UI image under the toasts
    cover.x = 0, cover.y = 0, cover.w = kWidth, cover.h = 300;
    frame.ui.push_back(cover);
    frame.toasts = {"Added 2 Arrows."};
    const Image one = renderAndRead(*platform, frame);
    // A dark box around bottom centre with light text on it.
    int dark = 0, light = 0;
    for (float x = 540; x < 740; x += 2) {
        for (float y = 60; y < 80; y += 2) {
            const Color c = one.at(x, y);
            dark += c.r < 0.3f;
            light += c.r > 0.7f;
        }
    }
    EXPECT_GT(dark, 100);
    EXPECT_GT(light, 10);
    EXPECT_TRUE(near(one.at(100, 65), kWhite)); // not full width
    EXPECT_TRUE(near(one.at(kCentre.x, 140), kWhite));

    // A newer toast goes underneath; the older one moves up into the empty band above.
    auto darkAbove = [](const Image& img) {
        int n = 0;
        for (float x = 540; x < 740; x += 2)
            for (float y = 112; y < 150; y += 2) n += img.at(x, y).r < 0.3f;
        return n;
    };
    EXPECT_EQ(darkAbove(one), 0);
    frame.toasts.push_back("Bottle hit!");
    EXPECT_GT(darkAbove(renderAndRead(*platform, frame)), 100);
}

TEST(GlRenderer, ScreenshotOfAPresentedFrameMatchesWhatWasDrawn) {
    LS_REQUIRE_GL(platform);
    FrameDrawList frame;
    CameraView cam = lookCamera({0, 1, -6}, {0, 0.5f, 0});
    cam.opaque.push_back(item(PrimitiveMesh::Capsule, {0, 0.5f, 0}, {0.8f, 0.4f, 0.2f, 1}, Vec3(1), true));
    frame.cameras.push_back(cam);
    GlRenderer& r = platform->renderer();
    r.render(frame);
    std::vector<uint8_t> before;
    ASSERT_TRUE(r.readPixels(before));
    platform->present(); // the back buffer is gone now

    const std::string path = (contentRoot() / "shots" / "after-present.png").string();
    ASSERT_TRUE(r.saveScreenshot(path));
    int w = 0, h = 0;
    std::vector<uint8_t> saved;
    std::string error;
    ASSERT_TRUE(readPng(path, w, h, saved, error)) << error;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_TRUE(saved == before);

    // F12's path: the next presented frame goes to screenshot-<frame>.png in the data folder.
    const int64_t frameNumber = platform->framesPresented();
    platform->requestScreenshot();
    r.render(frame);
    platform->present();
    const auto expected = contentRoot() / "data" / ("screenshot-" + std::to_string(frameNumber) + ".png");
    EXPECT_EQ(platform->lastScreenshot(), expected.string());
    EXPECT_TRUE(std::filesystem::exists(expected));
}

// A scene's preload: every program is compiled in every state before the first frame needs it,
// the texts and the glyphs of numbers are ready, and nothing of it shows in the next frame. Its
// sprites and material textures are each looked for in their own folder.
TEST(GlRenderer, PreloadLeavesNothingForTheFrameToCompileOrRasteriseAndNoTrace) {
    LS_REQUIRE_GL(platform);
    GlRenderer& r = platform->renderer();
    FrameDrawList frame;
    frame.fog = {true, {0.6f, 0.7f, 0.8f, 1}, 0.02f};
    CameraView cam = lookCamera({0, 1, -6}, {0, 0.5f, 0});
    cam.opaque.push_back(item(PrimitiveMesh::Box, {-1, 0.5f, 0}, {0.8f, 0.4f, 0.2f, 1}, Vec3(1), true));
    cam.transparent.push_back(item(PrimitiveMesh::Sphere, {1, 0.5f, 0}, {0.2f, 0.4f, 0.9f, 0.5f}));
    frame.cameras.push_back(cam);
    CameraView lens = lookCamera({0, 1, -6}, {1, 0.5f, 0}, 20, 1);
    lens.renderTexture = "preload-lens";
    lens.tint = {0.2f, 0.9f, 0.3f, 0.2f};
    lens.opaque = cam.opaque;
    frame.cameras.push_back(lens);
    UiDrawItem shown;
    shown.renderTexture = "preload-lens";
    shown.x = 900, shown.y = 300, shown.w = shown.h = 200;
    UiDrawItem label;
    label.kind = UiDrawItem::Kind::Text;
    label.text = "Level 7";
    label.x = 100, label.y = 600, label.w = 300, label.h = 60;
    label.fontSize = 30;
    UiDrawItem score = label;
    score.text = "0/190";
    score.y = 500;
    UiDrawItem note = label; // wraps in its box
    note.text = "Your progress stays on this device.";
    note.y = 400;
    note.w = 200;
    frame.ui = {shown, label, score, note};
    frame.toasts = {"Added 2 Arrows."};
    const Image before = renderAndRead(*platform, frame);

    RenderPreload p;
    UiDrawItem fixed = label;
    fixed.text = "Miss"; // shown later, by a hit
    p.texts = {label, fixed, note};
    p.fontSizes = {30};
    const std::vector<uint8_t> texels(4 * 4 * 4, 200);
    std::string error;
    ASSERT_TRUE(writePng((contentRoot() / "assets" / "sprites" / "preload-sprite.png").string(), 4, 4, texels, error)) << error;
    ASSERT_TRUE(writePng((contentRoot() / "assets" / "textures" / "preload-texture.png").string(), 4, 4, texels, error)) << error;
    p.sprites = {"preload-sprite"};
    p.textures = {"preload-texture"};
    std::vector<std::string> warnings;
    LogSink old = setLogSink([&](LogLevel level, const std::string& m) {
        if (level != LogLevel::Info) warnings.push_back(m);
    });
    r.preload(p);
    setLogSink(std::move(old));
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
    std::vector<std::string> notUsed;
    GlProgram::forEachInContext([&notUsed](GlProgram& program) {
        if (!program.used()) notUsed.push_back(std::to_string(program.id()));
    });
    EXPECT_TRUE(notUsed.empty()) << notUsed.size() << " program(s) never drawn";

    const Image after = renderAndRead(*platform, frame);
    EXPECT_TRUE(after.rgba == before.rgba) << "the warm-up left something behind";
    // Scores and bullet counts change with every shot; the box of a popup grows while it pops.
    frame.ui[2].text = "160/190";
    frame.ui[1].text = "Miss";
    frame.ui[1].w = 420;
    r.render(frame);
    EXPECT_EQ(r.lastFrameStats().fontWork, 0) << "a number, a preloaded text in a wider box, a wrapped one";
    frame.ui[1].text = "Missed it";
    r.render(frame);
    EXPECT_EQ(r.lastFrameStats().fontWork, 1) << "a text nobody preloaded is set when first shown";
}

} // namespace
} // namespace ls::test
