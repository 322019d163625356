#include "sdl/GlTexture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ls {
namespace {
GlTexture upload(const void* pixels, int width, int height, int rowPixels, bool mipmaps, bool repeat) {
    GlTexture t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // One mip level per look-up: blending two levels doubles a software rasteriser's cost.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    t.width = width;
    t.height = height;
    if (repeat) {
        uint64_t sum[4] = {0, 0, 0, 0};
        double luma = 0, lumaSquares = 0;
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(rowPixels) * 4;
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 4;
                for (int c = 0; c < 4; ++c) sum[c] += p[c];
                const double l = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
                luma += l;
                lumaSquares += l * l;
            }
        }
        const double count = static_cast<double>(width) * height;
        for (int c = 0; c < 4; ++c) t.mean[c] = static_cast<float>(static_cast<double>(sum[c]) / (count * 255.0));
        const double m = luma / count;
        t.contrast = static_cast<float>(std::sqrt(std::max(0.0, lumaSquares / count - m * m)));
    }
    return t;
}
} // namespace

GlTexture uploadSurface(SDL_Surface* surface, bool mipmaps, bool repeat) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return {};
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32 ? surface
                                                                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const GlTexture t = upload(rgba->pixels, rgba->w, rgba->h, rgba->pitch / 4, mipmaps, repeat);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    return t;
}

GlTexture uploadRgba(const uint8_t* pixels, int width, int height, bool mipmaps) {
    if (!pixels || width <= 0 || height <= 0) return {};
    return upload(pixels, width, height, width, mipmaps, false);
}

GlTexture makeSolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t texel[4] = {r, g, b, a};
    return upload(texel, 1, 1, 1, false, false);
}

void destroyTexture(GlTexture& texture) {
    if (texture.id) glDeleteTextures(1, &texture.id);
    // Clearing the id makes a repeated call harmless.
    texture = {};
}

} // namespace ls
