#pragma once
// The OpenGL 3.3 core render backend: draws a FrameDrawList into the current GL context's
// window framebuffer (sun shadows, cameras, sky, fog, render textures, after-render triangles,
// UI, toasts).
// Needs a current context when created and for every call.
#include <ls/RenderTypes.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ls {

struct GlRendererOptions {
    std::string spriteFolder = "content/assets/sprites";
    std::string textureFolder = "content/assets/textures"; // material textures
    // The sun's shadow map: texels along each side and whether edges are filtered. The default
    // is what a software rasteriser on one core affords (docs/rendering.md has the figures).
    int shadowMapSize = 1024;
    bool filteredShadows = false;
    // The plain look: flat-coloured, untextured, no shadows and no rim, every model drawn as the
    // primitive it stands in for (how levels looked before materials and models), for comparing
    // the cost and the picture.
    bool plainLook = false;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

struct GlFrameStats {
    int drawCalls = 0;
    int items = 0;        // 3D items drawn over all cameras
    int triangles = 0;    // of those items
    int shadowPasses = 0; // 1 when the shadow map was drawn again this frame
    int fontWork = 0;     // strings and glyphs the font rasterised for the frame (0 once preloaded)
};

class GlRenderer final : public RenderBackend {
public:
    // Null with the reason when the context lacks what the renderer needs.
    static std::unique_ptr<GlRenderer> create(const GlRendererOptions& options, int drawableWidth, int drawableHeight, std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void render(const FrameDrawList& frame) override;
    // Loads the scene's sprites, renders its texts and the glyphs of numbers at its text sizes,
    // and the first time compiles every program in every state the frames use (see warmUp).
    void preload(const RenderPreload& what) override;
    int width() const override;
    int height() const override;
    bool saveScreenshot(const std::string& path) override;

    // The last frame's pixels, RGBA, top row first, width() * height() * 4 bytes.
    bool readPixels(std::vector<uint8_t>& rgba);
    // The window's drawable size changed.
    void setDrawableSize(int width, int height);
    // The platform swapped buffers: the back buffer no longer holds the last frame.
    void framePresented();
    // Waits until the GPU has finished every command (benchmarks).
    void finish();
    const GlFrameStats& lastFrameStats() const;
    // Switches the plain look (GlRendererOptions::plainLook) from the next frame.
    void setPlainLook(bool plain);
    bool plainLook() const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace ls
