#pragma once
// A 2D RGBA texture on the GPU and its upload from an SDL surface (any pixel format).
#include <cstdint>

struct SDL_Surface;

namespace ls {

struct GlTexture {
    unsigned id = 0;
    int width = 0, height = 0;
    // The average texel, 0..1 RGBA (what the smallest mip level holds), for drawing the
    // texture as one colour where its detail would not show. Worked out for tiling textures
    // only; white for the others.
    float mean[4] = {1, 1, 1, 1};
    // Standard deviation of the texels' luminance, 0..0.5: how much a texel differs from the
    // next, seen from afar. Tiling textures only; 0 for the others.
    float contrast = 0;
};

// Converts to RGBA bytes and uploads (first row at t = 0); id 0 when the surface is unusable.
// repeat: the texture tiles (material textures); else its edges clamp (sprites).
GlTexture uploadSurface(SDL_Surface* surface, bool mipmaps, bool repeat = false);
// Uploads RGBA bytes, rows from the top of the image (first row at t = 0).
GlTexture uploadRgba(const uint8_t* pixels, int width, int height, bool mipmaps);
// One texel of the given colour.
GlTexture makeSolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void destroyTexture(GlTexture& texture);

} // namespace ls
