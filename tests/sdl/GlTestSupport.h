#pragma once
// One hidden SDL/GL window shared by the renderer tests of this program, made with the
// offscreen video driver unless SDL_VIDEODRIVER already names one (then, failing that, with
// whatever SDL picks). Sprites come from a temporary content folder the tests fill.
#include "sdl/DesktopPlatform.h"

#include <ls/RenderTypes.h>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ls::test {

inline constexpr int kWidth = 1280, kHeight = 720;

inline std::filesystem::path contentRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("ls_sdl_test_content_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "assets" / "sprites");
        std::filesystem::create_directories(dir / "assets" / "textures");
        return dir;
    }();
    return root;
}

class GlEnvironment : public ::testing::Environment {
public:
    static DesktopPlatform* platform(std::string& reason) {
        if (!tried_) {
            tried_ = true;
            DesktopOptions opts;
            opts.width = kWidth;
            opts.height = kHeight;
            opts.offscreen = true;
            opts.vsync = false;
            opts.contentRoot = contentRoot().string();
            opts.dataFolder = (contentRoot() / "data").string();
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            platform_ = DesktopPlatform::create(opts, reason_);
            if (!platform_) {
                const std::string first = reason_;
                unsetenv("SDL_VIDEODRIVER");
                platform_ = DesktopPlatform::create(opts, reason_);
                if (!platform_) reason_ = first + "; without SDL_VIDEODRIVER: " + reason_;
            }
        }
        reason = reason_;
        return platform_.get();
    }
    void TearDown() override {
        platform_.reset();
        std::error_code ec;
        std::filesystem::remove_all(contentRoot(), ec);
    }

private:
    static inline bool tried_ = false;
    static inline std::unique_ptr<DesktopPlatform> platform_;
    static inline std::string reason_;
};

// Skips the test when no GL context can be had, with the reason.
#define LS_REQUIRE_GL(platformVar)                                                       \
    std::string glReason_;                                                               \
    ::ls::DesktopPlatform* platformVar = ::ls::test::GlEnvironment::platform(glReason_); \
    if (!platformVar) GTEST_SKIP() << "no OpenGL: " << glReason_

// A camera at eye looking at target, in the engine's left-handed, z-forward convention.
inline CameraView lookCamera(Vec3 eye, Vec3 target, float fov = 60, float aspect = float(kWidth) / kHeight) {
    CameraView c;
    c.position = eye;
    c.fieldOfView = fov;
    c.view = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
    c.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, c.nearClip, c.farClip);
    return c;
}

// The same camera built right-handed (looking the same way; x mirrored on screen).
inline CameraView lookCameraRH(Vec3 eye, Vec3 target, float fov = 60, float aspect = float(kWidth) / kHeight) {
    CameraView c = lookCamera(eye, target, fov, aspect);
    c.view = glm::lookAtRH(eye, target, Vec3(0, 1, 0));
    c.projection = glm::perspectiveRH_NO(glm::radians(fov), aspect, c.nearClip, c.farClip);
    return c;
}

inline DrawItem item(PrimitiveMesh mesh, Vec3 position, Color color, Vec3 scale = Vec3(1), bool lit = false) {
    DrawItem d;
    d.mesh = mesh;
    d.model = glm::scale(glm::translate(Mat4(1.0f), position), scale);
    d.material.color = color;
    d.material.lit = lit;
    d.material.transparent = color.a < 1;
    return d;
}

// Pixel of a screen point given in pixels from the bottom-left (as the engine counts).
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first
    Color at(float x, float yFromBottom) const {
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(height - 1 - static_cast<int>(yFromBottom), 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

inline Image renderAndRead(DesktopPlatform& platform, const FrameDrawList& frame) {
    Image img;
    platform.renderer().render(frame);
    platform.renderer().readPixels(img.rgba);
    img.width = platform.renderer().width();
    img.height = platform.renderer().height();
    return img;
}

// Where a world point lands on the window, pixels from the bottom-left.
inline Vec2 project(const CameraView& c, Vec3 world, int width = kWidth, int height = kHeight) {
    const Vec4 clip = c.projection * c.view * Vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height)};
}

inline float distance(const Color& a, const Color& b) { return glm::length(Vec3(a.r, a.g, a.b) - Vec3(b.r, b.g, b.b)); }

inline ::testing::AssertionResult near(const Color& actual, const Color& expected, float tolerance = 0.02f) {
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected (" << expected.r
                                         << ", " << expected.g << ", " << expected.b << ")";
}

} // namespace ls::test
