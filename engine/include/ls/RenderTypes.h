#pragma once
// What the engine hands to a render backend each frame: a plain list of cameras with their
// visible meshes, scene fog and sky, the UI in canvas pixels, after-render triangle lists and
// toasts. Backends know nothing of scene objects.
#include <ls/Math.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ls {

class PictureStore;

enum class PrimitiveMesh : int { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };
inline constexpr int kPrimitiveMeshCount = 7;

// A mesh of the mesh library (ls/Meshes.h): the primitives keep their enum values, the models
// built by code follow in the order they were added.
struct MeshId {
    int index = 0;
    constexpr MeshId() = default;
    constexpr MeshId(PrimitiveMesh p) : index(static_cast<int>(p)) {} // NOLINT: primitives convert freely
    constexpr explicit MeshId(int i) : index(i) {}
    bool operator==(const MeshId&) const = default;
    bool isPrimitive() const { return index >= 0 && index < kPrimitiveMeshCount; }
};

struct Material {
    Color color{1, 1, 1, 1};  // multiplies the texture
    std::string texture;      // texture name under content/assets/textures, empty for none
    Vec2 textureScale{1, 1};  // repeats of the texture over the mesh's 0..1 texture range
    bool lit = true;          // false: unlit colour (no sun, no shadow)
    bool transparent = false; // alpha blended, drawn back to front after opaque items
    bool castShadows = true;  // lit opaque items throw a sun shadow
    float rim = 0;            // 0..1: a light edge where the surface turns from the camera
    // The texture shows markings that must stay readable (a target's rings and numbers, text):
    // it is drawn at every size on screen. Other textures give way to their average colour on
    // items small on screen.
    bool markings = false;
};

enum class ClearMode : int { Skybox, SolidColor, DepthOnly, Nothing };

struct DrawItem {
    MeshId mesh = PrimitiveMesh::Box;
    Mat4 model{1.0f};
    Material material;
    float viewDepth = 0; // distance from the camera, filled by the engine for sorting
};

struct FogSettings {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f; // exponential squared
};

struct SkySettings {
    Color top{0.25f, 0.45f, 0.85f, 1};
    Color horizon{0.75f, 0.85f, 0.95f, 1};
    Color bottom{0.35f, 0.3f, 0.25f, 1};
};

// One directional sun and a sky/ground ambient gradient for lit materials. The sun throws
// shadows inside a square region (seen from the sun) around shadowCentre.
struct LightSettings {
    Vec3 sunDirection{-0.35f, -0.8f, 0.5f}; // the way the light travels, world space
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 0.75f;
    Color ambientSky{0.5f, 0.55f, 0.62f, 1};
    Color ambientGround{0.3f, 0.28f, 0.25f, 1};
    Color rimColor{1, 1, 1, 1}; // the edge light of materials with a rim
    bool shadows = true;
    Vec3 shadowCentre{0, 0, 26};  // world point the shadow region is centred on
    float shadowRadius = 40;      // half the width of the region, metres
    float shadowStrength = 0.75f; // 1: no sun at all in the shadow
};

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0};
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.1f, farClip = 1000.0f;
    float depth = 0;
    ClearMode clear = ClearMode::Skybox;
    Color background{0, 0, 0, 1};
    std::string renderTexture; // empty: the window; else the name a UI image can show
    int textureWidth = 512, textureHeight = 512;
    Color tint{1, 1, 1, 0};            // colour laid over the camera's picture with tint.a as strength
    std::vector<DrawItem> opaque;      // in any order
    std::vector<DrawItem> transparent; // back to front
};

enum class TextAlign : int { Left, Center, Right };

struct UiDrawItem {
    enum class Kind : int { Image, Text } kind = Kind::Image;
    // Rectangle in canvas pixels, origin bottom-left of the canvas (reference 1280x720 scaled).
    float x = 0, y = 0, w = 0, h = 0;
    Color color{1, 1, 1, 1};
    std::string sprite;        // image: sprite name, empty = plain colour
    std::string renderTexture; // image: show this camera target instead of a sprite
    float fillAmount = 1;      // image: horizontal fill from the left, 0..1
    bool preserveAspect = false;
    std::string text;    // text
    float fontSize = 24; // text, canvas pixels
    TextAlign align = TextAlign::Center;
    bool bold = false; // text
};

// Alpha-blended triangles drawn over a camera's picture, without depth test or culling.
struct TriangleList {
    std::vector<Vec3> vertices; // world space, three per triangle
    Color color{1, 1, 1, 0.5f};
    int cameraIndex = 0; // drawn over that camera's picture
    // Drawn right after that camera's own picture against its depth (no depth writes), so that
    // nearer surfaces hide it; otherwise over the finished picture with no depth test.
    bool depthTested = false;
    // Optional: a sprite (under content/assets) times the colour, one coordinate per vertex;
    // the texture repeats.
    std::string texture;
    std::vector<Vec2> uvs;
};

struct FrameDrawList {
    int width = 1280, height = 720;  // drawable pixels
    float uiScale = 1;               // canvas pixel -> drawable pixel
    std::vector<CameraView> cameras; // ascending depth
    FogSettings fog;
    SkySettings sky;
    LightSettings light;
    // What throws the sun's shadows: every lit, opaque, shadow-casting item on the layers of the
    // first window camera that fills its picture, whatever any camera's view (so a moving
    // camera does not change the casters). Empty when nothing casts.
    std::vector<DrawItem> shadowCasters;
    std::vector<UiDrawItem> ui; // back to front
    std::vector<TriangleList> afterRender;
    std::vector<std::string> toasts;        // newest last, drawn over everything
    const PictureStore* pictures = nullptr; // run-time pictures that UI sprites may name
};

// What a scene just built may draw, handed to the backend while the scene loads so that a
// first shot or popup never pays for compiling, rasterising or loading it.
struct RenderPreload {
    float uiScale = 1;                 // canvas pixel -> drawable pixel
    std::vector<UiDrawItem> texts;     // every text of the scene, shown or not (text, size, width, style)
    std::vector<float> fontSizes;      // every text size in use (canvas pixels): numbers may appear in any
    std::vector<std::string> sprites;  // every sprite the scene's images name
    std::vector<std::string> textures; // every material texture its meshes name
};

// A render backend draws one frame list. Implemented by the SDL/OpenGL backend.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const FrameDrawList& frame) = 0;
    // Prepares what a scene may draw (called once it is built, before its first frame).
    virtual void preload(const RenderPreload& /*what*/) {}
    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Writes the last frame as a PNG; false on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;
};

} // namespace ls
