#include "sdl/GlRenderer.h"

#include "sdl/GlProgram.h"
#include "sdl/GlShaders.h"
#include "sdl/GlShadowMap.h"
#include "sdl/GlTexture.h"
#include "sdl/PngFile.h"
#include "sdl/SpriteCache.h"
#include "sdl/TextCache.h"

#include <ls/Log.h>
#include <ls/Meshes.h>
#include <ls/Pictures.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace ls {
namespace {

// Per-instance attributes of the mesh program, matching kMeshVertex locations 3..11.
struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float material[4]; // texture repeats u, v; rim strength; share of the texture's average colour
};
constexpr GLsizei kInstanceStride = sizeof(Instance);

// Items that share one instanced draw.
struct BatchKey {
    MeshId mesh = PrimitiveMesh::Box;
    GLuint texture = 0;   // 0: untextured
    bool nearest = false; // texture sampled from the nearest texel (minified throughout, or a smooth ground)
    bool fading = false;  // texture mixed with its average colour (Instance::material[3])
    bool lit = true;
    bool vertexShadow = false; // the sun's shadow looked up at the vertices
    MeshDetail detail = MeshDetail::High;
    bool clockwise = false; // front faces wind clockwise on screen (mirrored transform)
    bool operator==(const BatchKey&) const = default;
    auto tie() const { return std::tuple(mesh.index, static_cast<int>(detail), texture, nearest, fading, lit, vertexShadow, clockwise); }
};

// Distance bands grow fourfold in depth: 0-8, 8-32, 32-128 ... units.
int distanceBand(float distance) {
    // At distance 40 the limits 8 and 32 are passed but 128 is not, giving band 2. The count stops
    // at 8, so everything from 131072 units on shares the last band.
    int band = 0;
    for (float limit = 8; distance >= limit && band < 8; limit *= 4) ++band;
    return band;
}

struct Batch {
    BatchKey key;
    size_t first = 0; // into the instance array
    size_t count = 0;
    const GlTexture* texture = nullptr; // the key's texture
};

struct MeshRange {
    // firstIndex counts indices, not bytes; drawBatches() converts it.
    GLsizei indexCount = 0;
    size_t firstIndex = 0;
};

struct RenderTarget {
    // A zero framebuffer means that target() has not created the GL objects yet.
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

// Toast layout, canvas pixels.
constexpr float kToastFontSize = 22;
constexpr float kToastPadX = 16, kToastPadY = 9, kToastGap = 8, kToastBottom = 56, kToastRadius = 10;

// Volume scale of the transform without its translation; a negative sign means that it mirrors.
float determinant3(const Mat4& m) { return glm::determinant(glm::mat3(m)); }

// Tessellation by radius on screen: High above the first of these radii (pixels), then Medium,
// Low, and Tiny below the last. Small triangles are what a software rasteriser pays for.
constexpr float kDetailRadiusPx[kMeshDetailCount - 1] = {220, 90, 32, 12};

// Texture detail by size on screen: an item whose radius on screen is below this (pixels) is
// drawn in its texture's average colour, unless its texture carries markings
// (Material::markings). A software rasteriser pays for every textured pixel. Up to half as large
// again, the texture fades in from that colour, so an item coming closer shows no step. At this
// size the play view's props and targets are flat and walls, tables, the ground and the replays'
// close views are textured (docs/rendering.md says what it flattens and what smaller sizes cost).
constexpr float kTexturedRadiusPx = 200;
constexpr float kTextureFadeRadiusPx = 1.5f * kTexturedRadiusPx;

// A ground texture whose luminance varies less than this (GlTexture::contrast) is sampled
// unfiltered. Sand, grass and snow (0.01-0.035) are; floor planks and paving stones (0.11-0.12)
// keep their filtering and mip levels, since their lines and joints, unfiltered in the distance,
// break up into a flickering noise.
constexpr float kSmoothGroundContrast = 0.05f;

// Receivers whose faces are too large for a shadow worked out at their corners: the ground
// plane, and boxes and quads with a side this long or longer (table tops, walls, backstops).
// They look the shadow map up per pixel; every other receiver (the round models and primitives,
// fine enough for their lighting to be per vertex already) at its vertices.
constexpr float kFlatReceiverSide = 1.5f;

bool shadowPerPixel(MeshId mesh, const Mat4& model) {
    if (mesh == MeshId(PrimitiveMesh::Plane)) return true;
    if (mesh != MeshId(PrimitiveMesh::Box) && mesh != MeshId(PrimitiveMesh::Quad)) return false;
    return std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))}) >= kFlatReceiverSide;
}

// Mesh program variants by lighting: none, sun, sun with shadows per pixel, sun with shadows per
// vertex.
constexpr int kLightingModes = 4;
// Texturing: none, textured, textured fading in from its average colour.
constexpr int kTexturingModes = 3;
constexpr int kMeshVariantCount = kLightingModes * kTexturingModes * 2;
int meshVariantIndex(int lighting, int texturing, bool mix) { return (lighting * kTexturingModes + texturing) * 2 + (mix ? 1 : 0); }

// FNV-1a over raw bytes, for telling whether the shadow casters moved.
uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

// The six clip planes of a view-projection matrix, for discarding items no camera pixel sees.
class Frustum {
public:
    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]), r2(m[0][2], m[1][2], m[2][2], m[3][2]),
            r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            const float len = glm::length(Vec3(planes[i]));
            planes_[i] = len > 0 ? planes[i] / len : Vec4(0, 0, 0, 1); // a degenerate plane culls nothing
        }
    }
    bool mayContain(Vec3 centre, float radius) const {
        for (const Vec4& p : planes_)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    Vec4 planes_[6];
};

// Cameras that fill their whole picture get their tint mixed in by the shaders and the clear
// colour; the others (drawing over an earlier picture) get a tint pass afterwards.
Color shaderTint(const CameraView& camera) {
    // Alpha 0 in the result means that the shaders mix nothing. renderFrame() compares it with the
    // camera's own tint to see whether the separate tint pass is due.
    const bool fills = camera.clear == ClearMode::Skybox || camera.clear == ClearMode::SolidColor;
    if (!fills || camera.tint.a <= 0) return {0, 0, 0, 0};
    return {camera.tint.r, camera.tint.g, camera.tint.b, std::min(camera.tint.a, 1.0f)};
}

constexpr float kWhite[4] = {1, 1, 1, 1};

// What the backdrops over a pixel make of its colour: c * keep + add (alpha untouched).
struct BackdropFold {
    float keep = 1;
    Vec3 add{0};
    bool identity() const { return keep >= 1 && add == Vec3(0); }
    Color apply(const Color& c) const { return {c.r * keep + add.x, c.g * keep + add.y, c.b * keep + add.z, c.a}; }
    Color scaled(const Color& c) const { return {c.r * keep, c.g * keep, c.b * keep, c.a}; } // add comes in the shader
    // This fold after a backdrop of colour d laid over with strength a.
    BackdropFold after(const Color& d, float a) const { return {keep * (1 - a), add + keep * a * Vec3(d.r, d.g, d.b)}; }
};

void setColor(float out[4], const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

} // namespace

struct GlRenderer::Impl {
    GlRendererOptions options;
    int width = 0, height = 0;

    // Mesh program variants, indexed by meshVariantIndex (lighting, texturing, mix = fog or tint).
    struct MeshVariant {
        GlProgram program;
        GLint viewProj = -1, texture = -1, sunDirection = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, rimColor = -1,
              fogColor = -1, fogDensity = -1, tint = -1, cameraPosition = -1, shadowMap = -1, shadowMatrix = -1, shadowOffset = -1,
              shadowStrength = -1, textureMean = -1;
        uint64_t cameraStamp = 0; // which camera pass its uniforms were last set for
    };
    std::array<MeshVariant, kMeshVariantCount> meshVariants;
    uint64_t cameraPass = 0;
    // Full-window backdrops (a popup's dim) are not blended over the window: each mixes every
    // pixel drawn before it towards its colour by its alpha, so what is drawn before it mixes its
    // own colour that way instead, and a software rasteriser is spared a blend of every pixel.
    // The window cameras' shaders and lists take windowFold (all the backdrops); a UI item takes
    // uiFolds[i] (the backdrops listed after it).
    BackdropFold windowFold;
    std::vector<BackdropFold> uiFolds;
    GlProgram skyProgram, colorProgram, texturedColorProgram, shadowProgram;
    GLint shadowViewProj = -1;
    // UI program variants: plain colour, textured, rounded.
    struct UiVariant {
        GlProgram program;
        GLint viewport = -1, rect = -1, uvRect = -1, texture = -1, color = -1, add = -1, size = -1, radius = -1;
        uint64_t frameStamp = 0;
    };
    std::array<UiVariant, 4> uiVariants; // plain, textured, rounded, textured with a backdrop's share added
    // UI sprites drawn at most kUnminified times smaller than their texture read the top level
    // only (what the mipmapped sampler picks there too); texts, drawn texel for texel, the
    // nearest texel. Neither has to work out a mip level per pixel.
    GLuint uiLinearSampler = 0, uiNearestSampler = 0, uiSampler = 0;
    static constexpr float kUnminified = 1.4f;
    int uiVariant = -1;
    uint64_t frameCount = 0;
    struct {
        GLint inverseViewProj, top, horizon, bottom, tint;
    } sky{};
    struct {
        GLint matrix, color;
    } flat{};
    struct {
        GLint matrix, color, add, texture;
    } texturedFlat{};

    GLuint meshVao = 0, meshVbo = 0, meshIbo = 0, instanceVbo = 0;
    std::vector<std::array<MeshRange, kMeshDetailCount>> meshRanges; // [mesh][detail]
    std::vector<float> meshRadius;                                   // bounding sphere, by mesh
    uint64_t meshVersion = 0;                                        // of the library uploaded
    GlShadowMap shadowMap;
    bool shadowsReady = false; // the map holds this frame's casters
    // Frames each caster of the last frame had kept its place, by its index in the caster list.
    static constexpr int kStillFrames = 10;
    std::vector<Mat4> lastCasters;
    std::vector<int> stillFor;
    std::vector<DrawItem> stillCasters, movingCasters;
    GLuint skyVao = 0, skyVbo = 0;
    GLsizei skyVertexCount = 0;
    GLuint streamVao = 0, streamVbo = 0;
    GLuint uvStreamVao = 0, uvStreamVbo = 0; // position and texture coordinate per vertex
    GLuint quadVao = 0, quadVbo = 0;
    // Bound over a minified texture's own filtering: one texel per look-up, the nearest mip level.
    GLuint nearestSampler = 0;
    // Bound over a smooth ground texture (kSmoothGroundContrast): the nearest texel of the
    // full-size level, near or far. The ground is most of a frame's pixels, its texels about as
    // large as a pixel. On one software core, filtering them and picking a mip level for them
    // cost about 0.8 ms each in a 20 ms frame. Unfiltered, sand, grass and snow look the same
    // near the camera; far off, texels that no longer match pixels show as a fine grain.
    GLuint groundSampler = 0;
    bool nearestAllowed = true; // off while the warm-up draws the filtered paths
    bool warmingFades = false;  // the warm-up's textured items fade
    bool warmingUp = false;     // the warm-up's ground is unfiltered while nearestAllowed, whatever its texture

    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<SpriteCache> textures; // material textures, tiling
    std::unique_ptr<TextCache> text;
    // Keyed by render texture name. Entries stay until destroy(), so a texture that no camera
    // draws any more keeps its last picture.
    std::unordered_map<std::string, RenderTarget> targets;
    // Names already warned about, so a missing texture is logged once and not every frame.
    std::unordered_set<std::string> loggedMissingTargets;

    FrameDrawList lastFrame;
    bool haveLastFrame = false;
    // True while the window's back buffer holds lastFrame at the current size. Presenting or
    // resizing clears it.
    bool backBufferValid = false;
    GlFrameStats stats;

    // Scratch, reused every frame.
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::vector<size_t> order;
    std::vector<BatchKey> keys;
    std::vector<float> distances;
    std::vector<const GlTexture*> itemTextures; // by item: its material texture, if it has one
    std::vector<float> averageShares;           // by item: how much of its texture's average it shows (1: all)
    std::vector<float> stream;

    bool init(std::string& error);
    void uploadMeshes();
    void destroy();

    void renderFrame(const FrameDrawList& frame);
    const RenderTarget* target(const CameraView& camera);
    void bindTarget(const CameraView& camera);
    void drawCamera(const CameraView& camera, const FrameDrawList& frame);
    void drawSky(const CameraView& camera, const SkySettings& sky);
    // Culls, picks each item's tessellation and groups the items into instanced draws. With
    // focalPx > 0 it is a perspective view (detail by distance); else an orthographic one of
    // pixelsPerUnit. casters: only the items that throw a shadow.
    struct ViewGeometry {
        const Frustum* frustum = nullptr;
        Vec3 position{0};
        float orientation = -1;
        float focalPx = 0;
        float pixelsPerUnit = 0;
    };
    void collectBatches(const std::vector<DrawItem>& items, bool sorted, const ViewGeometry& view, bool casters = false);
    void drawBatches(size_t firstBatch, size_t endBatch, const CameraView& camera, const FrameDrawList& frame);
    void issueBatch(const Batch& batch);
    void renderShadows(const FrameDrawList& frame);
    bool castsOnMap(const DrawItem& item) const;
    bool isWindowDim(const UiDrawItem& item, float scale) const;
    void foldWindowDims(const std::vector<UiDrawItem>& ui, float scale);
    Color cameraTint(const CameraView& camera) const;
    BackdropFold foldFor(const CameraView& camera) const;
    void useMeshVariant(int index, const CameraView& camera, const FrameDrawList& frame);
    void drawFlat(const std::vector<Vec3>& vertices, const Mat4& matrix, const Color& color);
    void drawTextured(const TriangleList& list, const Mat4& matrix, const Color& color, const Vec3& add = Vec3(0));
    void drawList(const TriangleList& list, const CameraView& camera, const Color& color);
    // After-render lists that ask for the depth test, right after their camera's own picture.
    void drawDepthTestedLists(const FrameDrawList& frame, int cameraIndex);
    void drawUiRect(float x, float y, float w, float h, const Color& color, GLuint texture, const Vec4& uv, float radius = 0,
                    const Vec3& add = Vec3(0), GLuint sampler = 0);
    void drawUiImage(const UiDrawItem& item, float scale, const PictureStore* pictures, const BackdropFold& fold);
    void drawUiText(const UiDrawItem& item, float scale, const BackdropFold& fold);
    void drawToasts(const std::vector<std::string>& toasts, float scale);
    bool read(std::vector<uint8_t>& rgba);
    void preload(const RenderPreload& p);
    void warmUp(const std::string& sprite, const std::string& texture);
    void warmUiTextureKinds();
    void warmUnusedPrograms();
    bool warmedUp = false;
};

bool GlRenderer::Impl::init(std::string& error) {
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    for (int i = 0; i < kMeshVariantCount; ++i) {
        MeshVariant& v = meshVariants[static_cast<size_t>(i)];
        const int lighting = i / (2 * kTexturingModes), texturing = i / 2 % kTexturingModes;
        const std::string defines = std::string("#define LIT ") + (lighting > 0 ? "1" : "0") + "\n#define SHADOW " +
                                    (lighting > 1 ? "1" : "0") + "\n#define SHADOW_PER_VERTEX " + (lighting == 3 ? "1" : "0") +
                                    "\n#define TEXTURED " + (texturing > 0 ? "1" : "0") + "\n#define FADE " + (texturing == 2 ? "1" : "0") +
                                    "\n#define MIX " + (i & 1 ? "1" : "0") + "\n";
        if (!v.program.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error, defines)) return false;
        const GlProgram& p = v.program;
        v.viewProj = p.uniform("uViewProj");
        v.texture = p.uniform("uTexture");
        v.textureMean = p.uniform("uTextureMean");
        v.sunDirection = p.uniform("uSunDirection");
        v.sunColor = p.uniform("uSunColor");
        v.ambientSky = p.uniform("uAmbientSky");
        v.ambientGround = p.uniform("uAmbientGround");
        v.rimColor = p.uniform("uRimColor");
        v.fogColor = p.uniform("uFogColor");
        v.fogDensity = p.uniform("uFogDensity");
        v.tint = p.uniform("uTint");
        v.cameraPosition = p.uniform("uCameraPosition");
        v.shadowMap = p.uniform("uShadowMap");
        v.shadowMatrix = p.uniform("uShadowMatrix");
        v.shadowOffset = p.uniform("uShadowOffset");
        v.shadowStrength = p.uniform("uShadowStrength");
        p.use();
        glUniform1i(v.texture, 0);
        glUniform1i(v.shadowMap, 1);
    }
    if (!skyProgram.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !colorProgram.build("colour", shaders::kColorVertex, shaders::kColorFragment, error, "#define TEXTURED 0\n") ||
        !texturedColorProgram.build("textured colour", shaders::kColorVertex, shaders::kColorFragment, error, "#define TEXTURED 1\n") ||
        !shadowProgram.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error))
        return false;
    shadowViewProj = shadowProgram.uniform("uLightViewProj");
    if (!shadowMap.init(options.shadowMapSize, options.filteredShadows, error)) return false;
    const char* uiDefines[4] = {
        "#define TEXTURED 0\n#define ROUNDED 0\n#define ADD 0\n", "#define TEXTURED 1\n#define ROUNDED 0\n#define ADD 0\n",
        "#define TEXTURED 0\n#define ROUNDED 1\n#define ADD 0\n", "#define TEXTURED 1\n#define ROUNDED 0\n#define ADD 1\n"};
    for (size_t i = 0; i < uiVariants.size(); ++i) {
        UiVariant& v = uiVariants[i];
        if (!v.program.build("ui", shaders::kUiVertex, shaders::kUiFragment, error, uiDefines[i])) return false;
        v.viewport = v.program.uniform("uViewport");
        v.rect = v.program.uniform("uRect");
        v.uvRect = v.program.uniform("uUvRect");
        v.texture = v.program.uniform("uTexture");
        v.color = v.program.uniform("uColor");
        v.add = v.program.uniform("uAdd");
        v.size = v.program.uniform("uSize");
        v.radius = v.program.uniform("uRadius");
        v.program.use();
        glUniform1i(v.texture, 0);
    }

    sky = {skyProgram.uniform("uInverseViewProj"), skyProgram.uniform("uTop"), skyProgram.uniform("uHorizon"),
           skyProgram.uniform("uBottom"), skyProgram.uniform("uTint")};
    flat = {colorProgram.uniform("uMatrix"), colorProgram.uniform("uColor")};
    texturedFlat = {texturedColorProgram.uniform("uMatrix"), texturedColorProgram.uniform("uColor"), texturedColorProgram.uniform("uAdd"),
                    texturedColorProgram.uniform("uTexture")};
    texturedColorProgram.use();
    glUniform1i(texturedFlat.texture, 0);

    glGenVertexArrays(1, &meshVao);
    glBindVertexArray(meshVao);
    glGenBuffers(1, &meshVbo);
    glGenBuffers(1, &meshIbo);
    uploadMeshes();
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    constexpr auto vstride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vstride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vstride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vstride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 4, GL_UNSIGNED_BYTE, GL_TRUE, vstride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glGenBuffers(1, &instanceVbo);
    for (GLuint loc = 3; loc <= 11; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }

    // The sky grid: fine rows so the gradient bends smoothly near the horizon.
    constexpr int kSkyColumns = 4, kSkyRows = 24;
    std::vector<float> grid;
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            const float x0 = -1 + 2.0f * c / kSkyColumns, x1 = -1 + 2.0f * (c + 1) / kSkyColumns;
            const float y0 = -1 + 2.0f * r / kSkyRows, y1 = -1 + 2.0f * (r + 1) / kSkyRows;
            grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    skyVertexCount = static_cast<GLsizei>(grid.size() / 2);
    glGenVertexArrays(1, &skyVao);
    glBindVertexArray(skyVao);
    glGenBuffers(1, &skyVbo);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &streamVao);
    glBindVertexArray(streamVao);
    glGenBuffers(1, &streamVbo);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenVertexArrays(1, &uvStreamVao);
    glBindVertexArray(uvStreamVao);
    glGenBuffers(1, &uvStreamVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uvStreamVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));

    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    glGenSamplers(1, &nearestSampler);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    for (auto [sampler, filter] : {std::pair{&uiLinearSampler, GL_LINEAR}, std::pair{&uiNearestSampler, GL_NEAREST}}) {
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGenSamplers(1, &groundSampler);
    glSamplerParameteri(groundSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(groundSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(groundSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(groundSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);

    sprites = std::make_unique<SpriteCache>(options.spriteFolder);
    textures = std::make_unique<SpriteCache>(options.textureFolder, true);
    text = std::make_unique<TextCache>(options.font, options.boldFont);

    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Every mesh of the library, at every detail, in one vertex and one index buffer (the mesh
// vertex array must be bound). Done again when the library has gained models.
void GlRenderer::Impl::uploadMeshes() {
    const MeshLibrary& library = meshLibrary();
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    meshRanges.assign(static_cast<size_t>(library.count()), {});
    meshRadius.assign(static_cast<size_t>(library.count()), 0);
    for (int m = 0; m < library.count(); ++m) {
        meshRadius[static_cast<size_t>(m)] = library.radius(MeshId(m));
        for (int d = 0; d < kMeshDetailCount; ++d) {
            MeshData data = library.build(MeshId(m), static_cast<MeshDetail>(d));
            const auto base = static_cast<uint32_t>(vertices.size());
            meshRanges[static_cast<size_t>(m)][static_cast<size_t>(d)] = {static_cast<GLsizei>(data.indices.size()), indices.size()};
            vertices.insert(vertices.end(), data.vertices.begin(), data.vertices.end());
            for (uint32_t i : data.indices) indices.push_back(base + i);
        }
    }
    glBindVertexArray(meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    meshVersion = library.version();
}

void GlRenderer::Impl::destroy() {
    for (auto& [name, t] : targets) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    targets.clear();
    sprites.reset();
    textures.reset();
    text.reset();
    const GLuint buffers[] = {meshVbo, meshIbo, instanceVbo, streamVbo, uvStreamVbo, quadVbo, skyVbo};
    glDeleteBuffers(7, buffers);
    const GLuint arrays[] = {meshVao, skyVao, streamVao, uvStreamVao, quadVao};
    glDeleteVertexArrays(5, arrays);
    if (nearestSampler) glDeleteSamplers(1, &nearestSampler);
    if (groundSampler) glDeleteSamplers(1, &groundSampler);
    if (uiLinearSampler) glDeleteSamplers(1, &uiLinearSampler);
    if (uiNearestSampler) glDeleteSamplers(1, &uiNearestSampler);
}

// Finds or creates the target named by the camera and reallocates its storage when the size
// changes. A reallocation discards the picture, so cameras that share a name within a frame need
// the same size.
const RenderTarget* GlRenderer::Impl::target(const CameraView& camera) {
    // A size of 0 becomes 1, since an attachment without area makes a framebuffer incomplete; 5000
    // becomes 4096.
    const int w = std::clamp(camera.textureWidth, 1, 4096), h = std::clamp(camera.textureHeight, 1, 4096);
    // Adds an empty entry on first use. Later insertions into an unordered_map do not move its
    // elements, so the returned pointer stays valid until destroy().
    RenderTarget& t = targets[camera.renderTexture];
    if (t.framebuffer && t.width == w && t.height == h) return &t;
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and GL's default minifying filter needs them; with it the texture
    // would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        logError("render texture '" + camera.renderTexture + "' framebuffer is incomplete");
    t.width = w;
    t.height = h;
    return &t;
}

void GlRenderer::Impl::bindTarget(const CameraView& camera) {
    if (camera.renderTexture.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    } else {
        const RenderTarget* t = target(camera);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glViewport(0, 0, t->width, t->height);
    }
}

void GlRenderer::Impl::drawSky(const CameraView& camera, const SkySettings& s) {
    skyProgram.use();
    const Mat4 inverse = glm::inverse(camera.projection * camera.view);
    glUniformMatrix4fv(sky.inverseViewProj, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(sky.top, s.top.r, s.top.g, s.top.b);
    glUniform3f(sky.horizon, s.horizon.r, s.horizon.g, s.horizon.b);
    glUniform3f(sky.bottom, s.bottom.r, s.bottom.g, s.bottom.b);
    const Color tint = cameraTint(camera);
    glUniform4f(sky.tint, tint.r, tint.g, tint.b, tint.a);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, skyVertexCount);
    ++stats.drawCalls;
}

void GlRenderer::Impl::collectBatches(const std::vector<DrawItem>& items, bool sorted, const ViewGeometry& view, bool casters) {
    order.clear();
    keys.assign(items.size(), BatchKey{});
    distances.resize(items.size());
    itemTextures.assign(items.size(), nullptr);
    averageShares.assign(items.size(), 0.0f);
    const size_t startBatch = batches.size();
    const auto meshCount = static_cast<int>(meshRanges.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const Material& m = item.material;
        if (casters && (!m.castShadows || !m.lit || m.transparent || !castsOnMap(item))) continue;
        if (item.mesh.index < 0 || item.mesh.index >= meshCount) continue; // not a mesh of the library
        const MeshId mesh = options.plainLook && !item.mesh.isPrimitive() ? MeshId(meshLibrary().standIn(item.mesh)) : item.mesh;
        const float det = determinant3(item.model);
        if (std::fabs(det) < 1e-12f || m.color.a <= 0) continue; // flat or invisible
        const Vec3 centre(item.model[3]);
        const float radius = meshRadius[static_cast<size_t>(mesh.index)] *
                             std::max(
                                 {glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])), glm::length(Vec3(item.model[2]))});
        if (!view.frustum->mayContain(centre, radius)) continue;
        BatchKey& k = keys[i];
        k.mesh = mesh;
        k.lit = casters || m.lit;
        const float distance = view.focalPx > 0 ? glm::length(centre - view.position) : 1.0f;
        // Sorted by their far side: the ground and a backdrop go after what stands on or before
        // them, so the depth test spares the pixels those cover.
        distances[i] = distance + radius;
        const float screenRadius = radius * (view.focalPx > 0 ? view.focalPx : view.pixelsPerUnit); // times distance
        int detail = 0;
        while (detail < kMeshDetailCount - 1 && screenRadius < kDetailRadiusPx[detail] * distance) ++detail;
        k.detail = static_cast<MeshDetail>(detail);
        if (!casters && !m.texture.empty() && !options.plainLook) {
            const GlTexture& t = textures->get(m.texture);
            itemTextures[i] = &t;
            const bool ground = mesh == MeshId(PrimitiveMesh::Plane);
            const float radiusPx = screenRadius / distance;
            if (!ground && !m.markings && radiusPx < kTexturedRadiusPx) {
                averageShares[i] = 1;
            } else {
                k.texture = t.id;
                if (!ground && !m.markings)
                    averageShares[i] = std::clamp((kTextureFadeRadiusPx - radiusPx) / (kTextureFadeRadiusPx - kTexturedRadiusPx), 0.0f,
                                                  1.0f);
                if (warmingFades && !ground) averageShares[i] = 0.5f;
                k.fading = averageShares[i] > 0;
                // Minified all over: the texels across the item (a box face spans about a radius,
                // half a sphere's circumference shows half its u range) stay above two per pixel.
                // Markings stay filtered: their figures break up when sampled nearest. The ground
                // goes unfiltered if its texture is smooth (the warm-up draws it both ways).
                const float texels = static_cast<float>(t.width) * std::min(m.textureScale.x, m.textureScale.y);
                k.nearest = nearestAllowed && (ground ? warmingUp || t.contrast < kSmoothGroundContrast
                                                      : !m.markings && texels >= 4 * screenRadius / distance);
            }
        }
        k.vertexShadow = k.lit && !casters && !shadowPerPixel(mesh, item.model);
        // A standard right-handed camera has a negative orientation; any extra mirror flips the winding.
        k.clockwise = det * view.orientation > 0;
        order.push_back(i);
    }
    // Opaque items may be reordered: group by state, nearest first inside a group.
    if (!sorted)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int bandA = distanceBand(distances[a]), bandB = distanceBand(distances[b]);
            if (bandA != bandB) return bandA < bandB;
            if (keys[a].tie() != keys[b].tie()) return keys[a].tie() < keys[b].tie();
            return distances[a] < distances[b];
        });
    for (size_t i : order) {
        const DrawItem& item = items[i];
        if (batches.size() == startBatch || !(batches.back().key == keys[i]))
            batches.push_back({keys[i], instances.size(), 0, keys[i].texture ? itemTextures[i] : nullptr});
        ++batches.back().count;
        Instance inst;
        std::memcpy(inst.model, &item.model[0][0], sizeof(inst.model));
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        std::memcpy(inst.normal, &normal[0][0], sizeof(inst.normal));
        setColor(inst.color, item.material.color);
        if (!keys[i].texture && itemTextures[i])
            for (int c = 0; c < 4; ++c) inst.color[c] *= itemTextures[i]->mean[c];
        inst.material[0] = item.material.textureScale.x;
        inst.material[1] = item.material.textureScale.y;
        inst.material[2] = options.plainLook ? 0.0f : std::clamp(item.material.rim, 0.0f, 1.0f);
        inst.material[3] = keys[i].texture ? averageShares[i] : 0.0f;
        instances.push_back(inst);
    }
}

void GlRenderer::Impl::useMeshVariant(int index, const CameraView& camera, const FrameDrawList& frame) {
    MeshVariant& v = meshVariants[static_cast<size_t>(index)];
    v.program.use();
    if (v.cameraStamp == cameraPass) return;
    v.cameraStamp = cameraPass;
    const Mat4 viewProj = camera.projection * camera.view;
    glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(v.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    const LightSettings& light = frame.light;
    const Vec3 toSun = glm::length(light.sunDirection) > 0 ? -glm::normalize(light.sunDirection) : Vec3(0, 1, 0);
    glUniform3f(v.sunDirection, toSun.x, toSun.y, toSun.z);
    glUniform3f(v.sunColor, light.sunColor.r * light.sunIntensity, light.sunColor.g * light.sunIntensity,
                light.sunColor.b * light.sunIntensity);
    glUniform3f(v.ambientSky, light.ambientSky.r, light.ambientSky.g, light.ambientSky.b);
    glUniform3f(v.ambientGround, light.ambientGround.r, light.ambientGround.g, light.ambientGround.b);
    glUniform3f(v.rimColor, light.rimColor.r, light.rimColor.g, light.rimColor.b);
    glUniform3f(v.fogColor, frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
    glUniform1f(v.fogDensity, frame.fog.enabled ? frame.fog.density : 0.0f);
    const Color tint = cameraTint(camera);
    glUniform4f(v.tint, tint.r, tint.g, tint.b, tint.a);
    if (v.shadowMatrix >= 0) {
        glUniformMatrix4fv(v.shadowMatrix, 1, GL_FALSE, &shadowMap.worldToMap()[0][0]);
        glUniform1f(v.shadowOffset, shadowMap.texelSize() * 1.5f);
        glUniform1f(v.shadowStrength, std::clamp(light.shadowStrength, 0.0f, 1.0f));
    }
}

void GlRenderer::Impl::issueBatch(const Batch& batch) {
    const auto base = static_cast<uintptr_t>(batch.first) * sizeof(Instance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(Instance, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(Instance, normal) + c * 12));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(Instance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(Instance, material)));
    glFrontFace(batch.key.clockwise ? GL_CW : GL_CCW);
    const MeshRange& range = meshRanges[static_cast<size_t>(batch.key.mesh.index)][static_cast<size_t>(batch.key.detail)];
    glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.firstIndex * sizeof(uint32_t)),
                            static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.items += static_cast<int>(batch.count);
    stats.triangles += static_cast<int>(batch.count) * range.indexCount / 3;
}

void GlRenderer::Impl::drawBatches(size_t firstBatch, size_t endBatch, const CameraView& camera, const FrameDrawList& frame) {
    int variant = -1;
    const bool mix = frame.fog.enabled || cameraTint(camera).a > 0;
    for (size_t b = firstBatch; b < endBatch; ++b) {
        const Batch& batch = batches[b];
        const int lighting = !batch.key.lit ? 0 : !shadowsReady ? 1 : batch.key.vertexShadow ? 3 : 2;
        const int wanted = meshVariantIndex(lighting, !batch.key.texture ? 0 : batch.key.fading ? 2 : 1, mix);
        if (wanted != variant) {
            useMeshVariant(wanted, camera, frame);
            variant = wanted;
        }
        if (batch.key.texture) {
            glBindTexture(GL_TEXTURE_2D, batch.key.texture);
            if (batch.key.fading)
                glUniform4fv(meshVariants[static_cast<size_t>(variant)].textureMean, 1, batch.texture ? batch.texture->mean : kWhite);
            const bool ground = batch.key.mesh == MeshId(PrimitiveMesh::Plane);
            glBindSampler(0, !batch.key.nearest ? 0 : ground ? groundSampler : nearestSampler);
        }
        issueBatch(batch);
    }
    glBindSampler(0, 0);
}

// Whether an item is big enough to darken a texel of the shadow map: a bullet in flight is not,
// and leaving it out keeps the map from being drawn again every frame of a replay.
bool GlRenderer::Impl::castsOnMap(const DrawItem& item) const {
    if (item.mesh.index < 0 || item.mesh.index >= static_cast<int>(meshRadius.size())) return false;
    const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])), glm::length(Vec3(item.model[2]))});
    return meshRadius[static_cast<size_t>(item.mesh.index)] * scale >= shadowMap.texelSize();
}

// The casters come with the frame (the engine lists them whatever the cameras see). A caster
// that has kept its place for kStillFrames frames goes into the still layer of the map; the
// others are drawn over a copy of it. Either layer is drawn again only when its casters (or the
// light) changed.
void GlRenderer::Impl::renderShadows(const FrameDrawList& frame) {
    shadowsReady = false;
    if (!frame.light.shadows || frame.cameras.empty() || options.plainLook) return;
    shadowMap.aim(frame.light);
    stillCasters.clear();
    movingCasters.clear();
    const bool sameCasters = frame.shadowCasters.size() == lastCasters.size();
    if (!sameCasters) {
        lastCasters.assign(frame.shadowCasters.size(), Mat4(0.0f));
        stillFor.assign(frame.shadowCasters.size(), 0);
    }
    uint64_t stillKey = 1469598103934665603ULL, movingKey = stillKey;
    for (size_t i = 0; i < frame.shadowCasters.size(); ++i) {
        const DrawItem& item = frame.shadowCasters[i];
        stillFor[i] = item.model == lastCasters[i] ? std::min(stillFor[i] + 1, kStillFrames) : 0;
        lastCasters[i] = item.model;
        if (!castsOnMap(item)) continue;
        const bool still = stillFor[i] >= kStillFrames;
        uint64_t& key = still ? stillKey : movingKey;
        key = hashBytes(key, &item.mesh.index, sizeof(item.mesh.index));
        key = hashBytes(key, &item.model[0][0], sizeof(float) * 16);
        (still ? stillCasters : movingCasters).push_back(item);
    }
    shadowsReady = true;
    const bool stillStale = shadowMap.stillStale(stillKey);
    const uint64_t key = hashBytes(stillKey, &movingKey, sizeof(movingKey));
    if (!stillStale && !shadowMap.stale(key)) return;

    const Frustum frustum(shadowMap.lightViewProjection());
    ViewGeometry view;
    view.frustum = &frustum;
    view.orientation = glm::determinant(shadowMap.lightViewProjection());
    view.pixelsPerUnit = 1.0f / shadowMap.texelSize();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // thin boards and single-sided quads throw shadows too
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    shadowProgram.use();
    glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, &shadowMap.lightViewProjection()[0][0]);
    glBindVertexArray(meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    auto drawCasters = [&](const std::vector<DrawItem>& casters) {
        instances.clear();
        batches.clear();
        collectBatches(casters, false, view, true);
        if (batches.empty()) return;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
        for (const Batch& batch : batches) issueBatch(batch);
    };
    if (stillStale) {
        shadowMap.beginStill();
        drawCasters(stillCasters);
        shadowMap.stillDrawn(stillKey);
    }
    shadowMap.beginDrawing();
    drawCasters(movingCasters);
    shadowMap.drawn(key);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.shadowPasses;
}

void GlRenderer::Impl::drawCamera(const CameraView& camera, const FrameDrawList& frame) {
    bindTarget(camera);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case ClearMode::Skybox: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break; // the sky fills what is left
    case ClearMode::SolidColor: {
        const Color t = cameraTint(camera);
        const Color& b = camera.background;
        glClearColor(b.r + (t.r - b.r) * t.a, b.g + (t.g - b.g) * t.a, b.b + (t.b - b.b) * t.a, b.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearMode::Nothing: break;
    }

    const Mat4 viewProj = camera.projection * camera.view;
    const Frustum frustum(viewProj);
    instances.clear();
    batches.clear();
    // Pixels per world unit at unit distance, for choosing the tessellation.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    ViewGeometry view;
    view.frustum = &frustum;
    view.position = camera.position;
    view.orientation = glm::determinant(camera.projection) * determinant3(camera.view);
    view.focalPx = std::fabs(camera.projection[1][1]) * static_cast<float>(viewport[3]) / 2;
    collectBatches(camera.opaque, false, view);
    const size_t opaqueBatches = batches.size();
    collectBatches(camera.transparent, true, view);

    ++cameraPass;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    if (!batches.empty()) {
        glBindVertexArray(meshVao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        drawBatches(0, opaqueBatches, camera, frame);
    }
    // The sky goes behind everything drawn so far, shading only the pixels still empty (it lies
    // on the far plane, so the depth test drops every covered pixel before it is shaded).
    if (camera.clear == ClearMode::Skybox) {
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        drawSky(camera, frame.sky);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }
    // Transparent items last, back to front, over the sky.
    if (batches.size() > opaqueBatches) {
        glBindVertexArray(meshVao);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        drawBatches(opaqueBatches, batches.size(), camera, frame);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void GlRenderer::Impl::drawFlat(const std::vector<Vec3>& vertices, const Mat4& matrix, const Color& color) {
    if (vertices.size() < 3) return;
    colorProgram.use();
    glUniformMatrix4fv(flat.matrix, 1, GL_FALSE, &matrix[0][0]);
    glUniform4f(flat.color, color.r, color.g, color.b, color.a);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vec3)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3 * 3));
    ++stats.drawCalls;
}

void GlRenderer::Impl::drawTextured(const TriangleList& list, const Mat4& matrix, const Color& color, const Vec3& add) {
    const size_t n = list.vertices.size() / 3 * 3;
    if (n < 3) return;
    stream.resize(n * 5);
    for (size_t i = 0; i < n; ++i) {
        float* v = &stream[i * 5];
        v[0] = list.vertices[i].x, v[1] = list.vertices[i].y, v[2] = list.vertices[i].z;
        v[3] = list.uvs[i].x, v[4] = list.uvs[i].y;
    }
    texturedColorProgram.use();
    glUniformMatrix4fv(texturedFlat.matrix, 1, GL_FALSE, &matrix[0][0]);
    glUniform4f(texturedFlat.color, color.r, color.g, color.b, color.a);
    glUniform3f(texturedFlat.add, add.x, add.y, add.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprites->get(list.texture).id);
    glBindVertexArray(uvStreamVao);
    glBindBuffer(GL_ARRAY_BUFFER, uvStreamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(float)), stream.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n));
    ++stats.drawCalls;
}

void GlRenderer::Impl::drawUiRect(float x, float y, float w, float h, const Color& color, GLuint texture, const Vec4& uv, float radius,
                                  const Vec3& add, GLuint sampler) {
    const bool adds = texture && add != Vec3(0);
    const int wanted = radius > 0 ? 2 : !texture ? 0 : adds ? 3 : 1;
    UiVariant& v = uiVariants[static_cast<size_t>(wanted)];
    if (wanted != uiVariant) {
        v.program.use();
        uiVariant = wanted;
        if (v.frameStamp != frameCount) {
            v.frameStamp = frameCount;
            glUniform2f(v.viewport, static_cast<float>(width), static_cast<float>(height));
        }
    }
    glUniform4f(v.rect, x, y, w, h);
    if (texture) {
        glUniform4f(v.uvRect, uv.x, uv.y, uv.z, uv.w);
        if (adds) glUniform3f(v.add, add.x, add.y, add.z);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (sampler != uiSampler) {
            glBindSampler(0, sampler);
            uiSampler = sampler;
        }
    }
    glUniform4f(v.color, color.r, color.g, color.b, color.a);
    if (radius > 0) {
        glUniform2f(v.size, w, h);
        glUniform1f(v.radius, radius);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
}

void GlRenderer::Impl::drawUiImage(const UiDrawItem& item, float scale, const PictureStore* pictures, const BackdropFold& fold) {
    if (item.color.a <= 0) return;
    float x = item.x * scale, y = item.y * scale, w = item.w * scale, h = item.h * scale;
    GLuint texture = 0, sampler = 0;
    int texW = 0, texH = 0;
    Vec4 uv{0, 1, 1, -1}; // sprites: first image row at the top of the rect
    if (!item.renderTexture.empty()) {
        auto it = targets.find(item.renderTexture);
        if (it == targets.end()) {
            if (loggedMissingTargets.insert(item.renderTexture).second)
                logWarning("UI image shows render texture '" + item.renderTexture + "' that no camera draws");
            return;
        }
        texture = it->second.color;
        texW = it->second.width;
        texH = it->second.height;
        uv = {0, 0, 1, 1}; // framebuffer rows run bottom-up
    } else if (!item.sprite.empty()) {
        const GlTexture& t = sprites->get(item.sprite, pictures);
        texture = t.id;
        texW = t.width;
        texH = t.height;
    }
    if (item.preserveAspect && texture && texW > 0 && texH > 0 && w > 0 && h > 0) {
        const float aspect = static_cast<float>(texW) / static_cast<float>(texH);
        if (w / h > aspect) {
            const float fitted = h * aspect;
            x += (w - fitted) / 2;
            w = fitted;
        } else {
            const float fitted = w / aspect;
            y += (h - fitted) / 2;
            h = fitted;
        }
    }
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || w <= 0 || h <= 0) return;
    if (item.renderTexture.empty() && static_cast<float>(texW) <= kUnminified * w && static_cast<float>(texH) <= kUnminified * h)
        sampler = uiLinearSampler;
    w *= fill;
    uv.z *= fill;
    if (texture) drawUiRect(x, y, w, h, fold.scaled(item.color), texture, uv, 0, fold.add, sampler);
    else drawUiRect(x, y, w, h, fold.apply(item.color), texture, uv);
}

void GlRenderer::Impl::drawUiText(const UiDrawItem& item, float scale, const BackdropFold& fold) {
    if (item.color.a <= 0) return;
    const int px = static_cast<int>(std::lround(item.fontSize * scale));
    const int wrap = static_cast<int>(std::lround(item.w * scale));
    const GlTexture* t = text->get(item.text, px, item.bold, wrap, item.align);
    if (!t) return;
    const float x = item.x * scale, y = item.y * scale, w = item.w * scale, h = item.h * scale;
    const auto tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    float left = x;
    if (item.align == TextAlign::Center) left = x + (w - tw) / 2;
    else if (item.align == TextAlign::Right) left = x + w - tw;
    const float bottom = y + (h - th) / 2;
    drawUiRect(std::round(left), std::round(bottom), tw, th, fold.scaled(item.color), t->id, {0, 1, 1, -1}, 0, fold.add, uiNearestSampler);
}

void GlRenderer::Impl::drawToasts(const std::vector<std::string>& toasts, float scale) {
    float y = kToastBottom * scale;
    const int px = static_cast<int>(std::lround(kToastFontSize * scale));
    const int wrap = static_cast<int>(static_cast<float>(width) * 0.7f);
    for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
        const GlTexture* t = text->get(*it, px, false, wrap, TextAlign::Center);
        const float tw = t ? static_cast<float>(t->width) : 0, th = t ? static_cast<float>(t->height) : px * 1.2f;
        const float boxW = tw + 2 * kToastPadX * scale, boxH = th + 2 * kToastPadY * scale;
        const float boxX = std::round((static_cast<float>(width) - boxW) / 2);
        drawUiRect(boxX, y, boxW, boxH, {0.08f, 0.08f, 0.1f, 0.82f}, 0, {0, 0, 1, 1}, kToastRadius * scale);
        if (t)
            drawUiRect(boxX + std::round(kToastPadX * scale), std::round(y + kToastPadY * scale), tw, th, {1, 1, 1, 1}, t->id,
                       {0, 1, 1, -1}, 0, Vec3(0), uiNearestSampler);
        y += boxH + kToastGap * scale;
    }
}

// ---------------------------------------------------------------- preloading

namespace {
constexpr const char* kWarmTargets[2] = {"\x01warm-up tinted", "\x01warm-up plain"};
} // namespace

void GlRenderer::Impl::preload(const RenderPreload& p) {
    std::string sprite, texture;
    for (const std::string& name : p.sprites) {
        if (PictureStore::isPictureName(name)) continue; // arrives at run time
        sprites->get(name);
        if (sprite.empty() && sprites->loaded(name)) sprite = name;
    }
    for (const std::string& name : p.textures) {
        textures->get(name);
        if (texture.empty() && textures->loaded(name)) texture = name;
    }
    const float scale = p.uiScale > 0 ? p.uiScale : 1.0f;
    std::vector<int> sizes;
    for (float size : p.fontSizes) sizes.push_back(static_cast<int>(std::lround(size * scale)));
    sizes.push_back(static_cast<int>(std::lround(kToastFontSize * scale)));
    text->preload(p.texts, sizes, scale);
    if (!warmedUp) {
        warmedUp = true;
        warmUp(sprite, texture);
    }
}

// Drivers (a software rasteriser most of all) compile a program for each combination of state
// and target it is drawn with, on first use. This draws, out of sight, frames that take every
// path: every mesh program variant (each lighting, textured or not, mixed or not) opaque and
// see-through, into the window and into render textures, with and without fog and the sun's
// shadows (looked up per pixel on the ground, per vertex on the rest), textures filtered and
// nearest and fading in, the sky, a tint pass, after-render triangles, every UI program, text and a toast.
// Meshes are textured with one of the scene's material textures, the UI and the triangle lists
// with one of its sprites. Then any program built in this context that the frames did not reach
// is drawn once in each state.
void GlRenderer::Impl::warmUp(const std::string& sprite, const std::string& texture) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 16.0f / 9.0f;
    auto camera = [&](const std::string& target, ClearMode clear, Color tint) {
        CameraView c;
        c.view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)); // at the origin looking along +z
        c.projection = glm::perspective(glm::radians(60.0f), target.empty() ? aspect : 1.0f, 0.1f, 100.0f);
        c.clear = clear;
        c.renderTexture = target;
        c.textureWidth = c.textureHeight = 64;
        c.tint = tint;
        int i = 0;
        for (bool lit : {true, false})
            for (bool textured : {true, false})
                for (bool seeThrough : {false, true})
                    for (bool ground : {false, true}) {
                        if ((textured && texture.empty()) || (ground && !lit)) continue;
                        DrawItem d;
                        // The ground plane stood up to face the camera, a tenth of its size.
                        d.mesh = ground ? PrimitiveMesh::Plane : i % 2 ? PrimitiveMesh::Sphere : PrimitiveMesh::Box;
                        d.model = glm::scale(glm::translate(Mat4(1.0f), Vec3(-0.7f + 0.1f * i, 0, 5)), Vec3(0.15f));
                        if (ground) d.model = glm::rotate(glm::scale(d.model, Vec3(0.1f)), glm::radians(-90.0f), Vec3(1, 0, 0));
                        d.material.lit = lit;
                        d.material.texture = textured ? texture : "";
                        d.material.markings = true; // textured however small
                        d.material.transparent = seeThrough;
                        d.material.color = {0.5f, 0.5f, 0.5f, seeThrough ? 0.5f : 1.0f};
                        d.viewDepth = 5;
                        (seeThrough ? c.transparent : c.opaque).push_back(d);
                        ++i;
                    }
        return c;
    };
    FrameDrawList f;
    f.width = width;
    f.height = height;
    f.cameras = {camera(kWarmTargets[0], ClearMode::SolidColor, {1, 0, 0, 0.3f}),
                 camera(kWarmTargets[1], ClearMode::SolidColor, {1, 1, 1, 0}), camera("", ClearMode::Skybox, {1, 1, 1, 0}),
                 camera("", ClearMode::DepthOnly, {0, 0, 1, 0.2f})};
    TriangleList tri;
    tri.vertices = {{0, 0, 5}, {0.1f, 0, 5}, {0, 0.1f, 5}};
    f.afterRender = {tri};
    // Lists drawn against a camera's depth (the shot's particles), plain and textured, into a
    // render texture and into the window.
    for (int cameraIndex = 0; cameraIndex < static_cast<int>(f.cameras.size()); ++cameraIndex)
        for (bool textured : {false, true}) {
            if (textured && sprite.empty()) continue;
            TriangleList d = tri;
            d.depthTested = true;
            d.cameraIndex = cameraIndex;
            if (textured) {
                d.texture = sprite;
                d.uvs = {{0, 0}, {1, 0}, {0, 1}};
            }
            f.afterRender.push_back(d);
        }
    UiDrawItem plain, textured, shown, label;
    plain.w = plain.h = textured.w = textured.h = shown.w = shown.h = 4;
    textured.sprite = sprite;
    shown.renderTexture = kWarmTargets[0];
    label.kind = UiDrawItem::Kind::Text;
    label.text = "0";
    label.w = label.h = 20;
    f.ui = {plain, textured, shown, label};
    f.toasts = {"0"};
    // Without and with the sun's shadows (the opaque lit items cast them), with fog and without;
    // casters that keep still for kStillFrames frames take the still layer's path too.
    std::vector<DrawItem> casters;
    for (const DrawItem& d : f.cameras[2].opaque)
        if (d.material.lit) casters.push_back(d);
    auto draw = [&](bool fog, bool shadows) {
        f.fog.enabled = fog;
        f.light.shadows = shadows;
        f.shadowCasters = shadows ? casters : std::vector<DrawItem>{};
        renderFrame(f);
    };
    // The small items are minified, so they take the nearest sampler; then the filtered one; each
    // with the textures as they are and fading in. The ground takes its unfiltered sampler with
    // the first and its filtered one with the second, whatever the texture.
    warmingUp = true;
    for (bool nearest : {true, false})
        for (bool fades : {false, true}) {
            nearestAllowed = nearest;
            warmingFades = fades;
            draw(true, false);
            draw(false, false);
            draw(true, true);
            draw(false, true);
        }
    nearestAllowed = true;
    warmingFades = false;
    warmingUp = false;
    for (int i = 0; i <= kStillFrames; ++i) draw(i % 2 == 0, true);
    warmUiTextureKinds();
    warmUnusedPrograms();
    glFinish();
    for (const char* name : kWarmTargets) {
        auto it = targets.find(name);
        if (it == targets.end()) continue;
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteTextures(1, &it->second.color);
        glDeleteRenderbuffers(1, &it->second.depth);
        targets.erase(it);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    backBufferValid = false;
    stats = {};
}

// A software rasteriser compiles a program again for each kind of texture it samples: mipmapped
// or not, and each side a power of two or not. Sprites, run-time pictures and texts (a score
// popup's first of all) come in every mix of those, so the textured UI program draws, where the UI
// does, a texture of each kind once.
void GlRenderer::Impl::warmUiTextureKinds() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(quadVao);
    glActiveTexture(GL_TEXTURE0);
    uiVariant = -1;
    const std::vector<uint8_t> texels(4 * 4 * 4, 0);
    for (bool mipmaps : {true, false})
        for (int w : {4, 3})
            for (int h : {4, 3}) {
                GlTexture t = uploadRgba(texels.data(), w, h, mipmaps);
                for (GLuint sampler : {GLuint(0), uiLinearSampler, uiNearestSampler})
                    for (const Vec3& add : {Vec3(0), Vec3(0.1f)}) drawUiRect(0, 0, 4, 4, {1, 1, 1, 0}, t.id, {0, 0, 1, 1}, 0, add, sampler);
                destroyTexture(t);
            }
    glBindSampler(0, 0);
    uiSampler = 0;
    glBindVertexArray(0);
}

void GlRenderer::Impl::warmUnusedPrograms() {
    std::vector<GlProgram*> unused;
    GlProgram::forEachInContext([&unused](GlProgram& p) {
        if (!p.used()) unused.push_back(&p);
    });
    if (unused.empty()) return;
    CameraView rt;
    rt.renderTexture = kWarmTargets[0];
    rt.textureWidth = rt.textureHeight = 64;
    const RenderTarget* t = target(rt);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    for (GLuint framebuffer : {GLuint(0), t->framebuffer}) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, 4, 4);
        for (bool seeThrough : {false, true}) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
            if (seeThrough) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            for (GlProgram* p : unused) {
                p->use();
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
}

// ---------------------------------------------------------------- frame

bool GlRenderer::Impl::isWindowDim(const UiDrawItem& item, float scale) const {
    const Color& c = item.color;
    if (item.kind != UiDrawItem::Kind::Image || !item.sprite.empty() || !item.renderTexture.empty() || item.fillAmount < 1) return false;
    if (c.a <= 0) return false;
    return item.x * scale <= 0 && item.y * scale <= 0 && (item.x + item.w) * scale >= static_cast<float>(width) &&
           (item.y + item.h) * scale >= static_cast<float>(height);
}

void GlRenderer::Impl::foldWindowDims(const std::vector<UiDrawItem>& ui, float scale) {
    uiFolds.resize(ui.size());
    BackdropFold fold;
    for (size_t i = ui.size(); i-- > 0;) {
        uiFolds[i] = fold;
        if (isWindowDim(ui[i], scale)) fold = fold.after(ui[i].color, std::min(ui[i].color.a, 1.0f));
    }
    windowFold = fold;
}

// Cameras drawing into textures are folded where the UI shows them.
BackdropFold GlRenderer::Impl::foldFor(const CameraView& camera) const {
    return camera.renderTexture.empty() ? windowFold : BackdropFold{};
}

// The camera's own tint with the backdrops over the window after it: (c (1 - a) + t a) keep + add
// is again a tint, of strength 1 - keep (1 - a).
Color GlRenderer::Impl::cameraTint(const CameraView& camera) const {
    const Color t = shaderTint(camera);
    const BackdropFold fold = foldFor(camera);
    if (fold.identity()) return t;
    const float a = 1 - fold.keep * (1 - t.a);
    const Vec3 mixed = (fold.keep * t.a * Vec3(t.r, t.g, t.b) + fold.add) / a; // keep < 1, so a > 0
    return {mixed.x, mixed.y, mixed.z, a};
}

// A triangle list over a camera's picture, folded as that picture is.
void GlRenderer::Impl::drawList(const TriangleList& list, const CameraView& camera, const Color& color) {
    const BackdropFold fold = foldFor(camera);
    if (!list.texture.empty() && list.uvs.size() >= list.vertices.size())
        drawTextured(list, camera.projection * camera.view, fold.scaled(color), fold.add);
    else drawFlat(list.vertices, camera.projection * camera.view, fold.apply(color));
}

void GlRenderer::Impl::drawDepthTestedLists(const FrameDrawList& frame, int cameraIndex) {
    const CameraView& camera = frame.cameras[static_cast<size_t>(cameraIndex)];
    bool started = false;
    for (const TriangleList& list : frame.afterRender) {
        if (!list.depthTested || list.cameraIndex != cameraIndex) continue;
        if (!started) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            started = true;
        }
        // In the world, so in its fog: the list fades by the fog at its middle, as the surfaces
        // behind it fade into the fog colour.
        Color color = list.color;
        if (frame.fog.enabled && !list.vertices.empty()) {
            Vec3 middle(0);
            for (const Vec3& v : list.vertices) middle += v;
            middle /= static_cast<float>(list.vertices.size());
            const float d = frame.fog.density * glm::length(middle - camera.position);
            color.a *= std::exp(-d * d);
        }
        drawList(list, camera, color);
    }
    if (started) {
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
}

void GlRenderer::Impl::renderFrame(const FrameDrawList& frame) {
    stats = {};
    const uint64_t fontWorkBefore = text->fontWork();
    const float scale = frame.uiScale > 0 ? frame.uiScale : 1.0f;
    foldWindowDims(frame.ui, scale);
    glDisable(GL_SCISSOR_TEST);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // With no camera drawing to the window, it starts black.
    const bool windowCamera = std::any_of(frame.cameras.begin(), frame.cameras.end(),
                                          [](const CameraView& c) { return c.renderTexture.empty(); });
    if (!windowCamera) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (meshVersion != meshLibrary().version()) uploadMeshes();
    renderShadows(frame);

    // Cameras that draw into textures go first so the window cameras and the UI can show them.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t index = 0; index < frame.cameras.size(); ++index) {
            const CameraView& camera = frame.cameras[index];
            if (camera.renderTexture.empty() == (pass == 0)) continue;
            drawCamera(camera, frame);
            drawDepthTestedLists(frame, static_cast<int>(index));
            if (camera.tint.a > 0 && shaderTint(camera).a <= 0) {
                glDisable(GL_DEPTH_TEST);
                glEnable(GL_BLEND);
                drawFlat({{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}}, Mat4(1.0f),
                         foldFor(camera).apply({camera.tint.r, camera.tint.g, camera.tint.b, std::min(camera.tint.a, 1.0f)}));
            }
        }
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const TriangleList& list : frame.afterRender) {
        if (list.depthTested || list.cameraIndex < 0 || list.cameraIndex >= static_cast<int>(frame.cameras.size())) continue;
        const CameraView& camera = frame.cameras[static_cast<size_t>(list.cameraIndex)];
        bindTarget(camera);
        drawList(list, camera, list.color);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    ++frameCount;
    uiVariant = -1;
    glBindVertexArray(quadVao);
    glActiveTexture(GL_TEXTURE0);
    for (size_t i = 0; i < frame.ui.size(); ++i) {
        const UiDrawItem& item = frame.ui[i];
        if (isWindowDim(item, scale)) continue; // folded into everything before it
        if (item.kind == UiDrawItem::Kind::Image) drawUiImage(item, scale, frame.pictures, uiFolds[i]);
        else drawUiText(item, scale, uiFolds[i]);
    }
    drawToasts(frame.toasts, scale);
    glBindSampler(0, 0);
    uiSampler = 0;
    glBindVertexArray(0);
    text->endFrame();
    stats.fontWork = static_cast<int>(text->fontWork() - fontWorkBefore);
}

bool GlRenderer::Impl::read(std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    if (!backBufferValid) {
        if (!haveLastFrame) return false;
        renderFrame(lastFrame);
        backBufferValid = true;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255; // the window is opaque
    return true;
}

std::unique_ptr<GlRenderer> GlRenderer::create(const GlRendererOptions& options, int drawableWidth, int drawableHeight,
                                               std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->width = drawableWidth;
    impl->height = drawableHeight;
    if (!impl->init(error)) {
        impl->destroy();
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The programs are deleted after this, when impl_ goes, so the GL context has to outlive the
// renderer.
GlRenderer::~GlRenderer() { impl_->destroy(); }

void GlRenderer::preload(const RenderPreload& what) { impl_->preload(what); }

void GlRenderer::render(const FrameDrawList& frame) {
    // Copied, so the caller may change or drop its list before a later read draws it again.
    impl_->lastFrame = frame;
    impl_->haveLastFrame = true;
    impl_->renderFrame(frame);
    impl_->backBufferValid = true;
}

int GlRenderer::width() const { return impl_->width; }
int GlRenderer::height() const { return impl_->height; }

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba) { return impl_->read(rgba); }

bool GlRenderer::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    // Works before or after a present, since read() redraws the last frame when needed.
    if (!impl_->read(rgba)) {
        logWarning("screenshot " + path + " not saved: no frame to read");
        return false;
    }
    std::string error;
    if (!writePng(path, impl_->width, impl_->height, rgba, error)) {
        logWarning("screenshot " + path + " not saved: " + error);
        return false;
    }
    return true;
}

// Draws nothing itself; the next render or read uses the new size. Render textures keep the sizes
// that their cameras ask for.
void GlRenderer::setDrawableSize(int width, int height) {
    if (width == impl_->width && height == impl_->height) return;
    impl_->width = width;
    impl_->height = height;
    impl_->backBufferValid = false;
}

void GlRenderer::framePresented() { impl_->backBufferValid = false; }

void GlRenderer::finish() { glFinish(); }

// Describes the latest renderFrame(), which can be a redraw made by read().
const GlFrameStats& GlRenderer::lastFrameStats() const { return impl_->stats; }

void GlRenderer::setPlainLook(bool plain) { impl_->options.plainLook = plain; }

bool GlRenderer::plainLook() const { return impl_->options.plainLook; }

} // namespace ls
