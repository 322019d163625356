#pragma once
// The desktop platform: an SDL2 window with an OpenGL 3.3 core context, the GL renderer that
// draws into it, and SDL events as the engine's input (single pointer from the mouse or the
// first finger, Escape/Android back as the back key, F3 frame-rate counter, F11 fullscreen, F12
// screenshot).
#include "sdl/GlRenderer.h"

#include <ls/InputSource.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ls {

struct DesktopOptions {
    int width = 1280, height = 720; // window size
    bool fullscreen = false;        // desktop fullscreen
    std::string title = "Longshot";
    bool vsync = true;
    // Hidden window; with SDL_VIDEODRIVER=offscreen it needs no display server at all.
    bool offscreen = false;
    std::string dataFolder;              // F12 screenshots go here; empty: the working folder
    std::string contentRoot = "content"; // sprites from <contentRoot>/assets/sprites
    GlRendererOptions renderer;          // spriteFolder is filled from contentRoot
};

class DesktopPlatform final : public InputSource {
public:
    // Null with the reason when no window or OpenGL 3.3 context can be made.
    static std::unique_ptr<DesktopPlatform> create(const DesktopOptions& options, std::string& error);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    void poll(InputFrame& frame) override;
    GlRenderer& renderer();
    // Shows the rendered frame (and writes a pending F12 screenshot of it first).
    void present();

    // Saves the next presented frame as <dataFolder>/screenshot-<frame>.png, as F12 does.
    void requestScreenshot();
    // Path of the last screenshot written, empty before the first.
    const std::string& lastScreenshot() const;
    void setFullscreen(bool on);
    bool fullscreen() const;
    int64_t framesPresented() const;
    // The driver accepted a swap interval of one (present() waits for the display), and the
    // display's refresh rate in hertz (0 when unknown).
    bool vsync() const;
    double refreshRate() const;
    // The frame-rate counter is shown (F3 switches it).
    bool frameRateShown() const;
    void setFrameRateShown(bool on);
    // SDL's video driver ("x11", "wayland", "offscreen", ...) and the GL_RENDERER string.
    std::string videoDriver() const;
    std::string glRenderer() const;

private:
    struct Impl;
    explicit DesktopPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace ls
