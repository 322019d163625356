#include "sdl/DesktopPlatform.h"

#include "sdl/PointerTracker.h"

#include <ls/Log.h>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <filesystem>

namespace ls {

struct DesktopPlatform::Impl {
    DesktopOptions options;
    bool sdlStarted = false;
    bool imgStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    PointerTracker pointer;
    int drawableW = 0, drawableH = 0;
    bool fullscreen = false;
    bool screenshotPending = false;
    bool vsync = false;
    bool frameRateShown = false;
    std::string lastScreenshot;
    // Presented frames; also numbers the screenshot files.
    int64_t frames = 0;

    ~Impl() {
        renderer.reset(); // needs the context
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (imgStarted) IMG_Quit();
        if (sdlStarted) SDL_Quit();
    }

    // Re-reads the window and drawable sizes; true when the drawable changed.
    bool refreshSize() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // Done even when the drawable is unchanged. SDL gives mouse positions in window units,
        // while a 1280x720 window on a 2x display has a 2560x1440 drawable, so the tracker is
        // given both sizes.
        pointer.setWindow(Vec2(ww, wh), Vec2(dw, dh));
        if (dw == drawableW && dh == drawableH) return false;
        drawableW = dw;
        drawableH = dh;
        // Still null at the first call from create(), which builds the renderer from these sizes
        // afterwards.
        if (renderer) renderer->setDrawableSize(dw, dh);
        return true;
    }
};

std::unique_ptr<DesktopPlatform> DesktopPlatform::create(const DesktopOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Touch and mouse are told apart here, so SDL must not synthesise one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    impl->sdlStarted = true;
    impl->imgStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!impl->imgStarted) logWarning(std::string("SDL_image PNG support missing: ") + IMG_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    flags);
    if (!impl->window) {
        error = std::string("window could not be created (") + SDL_GetCurrentVideoDriver() + "): " + SDL_GetError();
        return nullptr;
    }
    impl->fullscreen = options.fullscreen;
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetCurrentVideoDriver() + "): " + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) {
        error = std::string("OpenGL context could not be made current: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0) impl->vsync = options.vsync;
    else if (options.vsync) logInfo(std::string("vsync unavailable: ") + SDL_GetError());
    impl->refreshSize();

    GlRendererOptions ro = options.renderer;
    ro.spriteFolder = options.contentRoot + "/assets/sprites";
    ro.textureFolder = options.contentRoot + "/assets/textures";
    impl->renderer = GlRenderer::create(ro, impl->drawableW, impl->drawableH, error);
    if (!impl->renderer) {
        error = "renderer: " + error;
        return nullptr;
    }
    auto platform = std::unique_ptr<DesktopPlatform>(new DesktopPlatform(std::move(impl)));
    logInfo("desktop platform: " + platform->videoDriver() + ", " + platform->glRenderer() + ", " +
            std::to_string(platform->impl_->drawableW) + "x" + std::to_string(platform->impl_->drawableH));
    return platform;
}

DesktopPlatform::DesktopPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::poll(InputFrame& frame) {
    Impl& p = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: frame.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: frame.quit = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: frame.focus = true; break;
            // Minimising goes to the background even where the window keeps its focus.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                frame.focus = false;
                p.pointer.release(frame);
                break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            switch (e.key.keysym.scancode) {
            case SDL_SCANCODE_ESCAPE:
            case SDL_SCANCODE_AC_BACK: frame.backKey = true; break;
            case SDL_SCANCODE_F3: p.frameRateShown = !p.frameRateShown; break;
            case SDL_SCANCODE_F11: setFullscreen(!p.fullscreen); break;
            case SDL_SCANCODE_F12: requestScreenshot(); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                p.pointer.mouseDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y), frame);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                p.pointer.mouseUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y), frame);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                p.pointer.mouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), frame);
            break;
        case SDL_FINGERDOWN: p.pointer.fingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, frame); break;
        case SDL_FINGERUP: p.pointer.fingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, frame); break;
        case SDL_FINGERMOTION: p.pointer.fingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, frame); break;
        default: break;
        }
    }
    // Resizes, fullscreen toggles and DPI changes all end up as a new drawable size.
    if (p.refreshSize()) frame.windowSize = Vec2(p.drawableW, p.drawableH);
}

GlRenderer& DesktopPlatform::renderer() { return *impl_->renderer; }

void DesktopPlatform::present() {
    Impl& p = *impl_;
    if (p.screenshotPending) {
        // Cleared before the attempt, so a failed save is not tried again every frame.
        p.screenshotPending = false;
        const std::filesystem::path folder = p.options.dataFolder.empty() ? "." : p.options.dataFolder;
        // Uses the count before this frame is added: the first presented frame gives
        // screenshot-0.png.
        const std::string path = (folder / ("screenshot-" + std::to_string(p.frames) + ".png")).string();
        if (p.renderer->saveScreenshot(path)) {
            p.lastScreenshot = path;
            logInfo("screenshot saved to " + path);
        }
    }
    // The swap leaves the back buffer undefined. The screenshot therefore comes before it, and the
    // renderer is told right after it.
    SDL_GL_SwapWindow(p.window);
    p.renderer->framePresented();
    ++p.frames;
}

void DesktopPlatform::requestScreenshot() { impl_->screenshotPending = true; }

const std::string& DesktopPlatform::lastScreenshot() const { return impl_->lastScreenshot; }

void DesktopPlatform::setFullscreen(bool on) {
    // On failure the stored state stays as it was, so the next F11 asks for the same switch again.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    impl_->fullscreen = on;
}

bool DesktopPlatform::fullscreen() const { return impl_->fullscreen; }

int64_t DesktopPlatform::framesPresented() const { return impl_->frames; }

bool DesktopPlatform::vsync() const { return impl_->vsync; }

double DesktopPlatform::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool DesktopPlatform::frameRateShown() const { return impl_->frameRateShown; }

void DesktopPlatform::setFrameRateShown(bool on) { impl_->frameRateShown = on; }

std::string DesktopPlatform::videoDriver() const {
    // SDL returns null when no video driver is running, and a std::string must not be built from
    // null.
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string DesktopPlatform::glRenderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

} // namespace ls
