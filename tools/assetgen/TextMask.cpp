/*
 * Turns a string into a grid of coverage values from 0 to 1. The constructor finds the font file
 * and starts SDL_ttf, recording either failure in the error text that render checks before it does
 * anything. Each render opens the font anew, draws white text and keeps just the alpha channel.
 */
#include "TextMask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

namespace assetgen {

TextMask::TextMask() {
    // There is no break, so if both paths exist the second one is used.
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"})
        if (std::filesystem::exists(p)) fontPath_ = p;
    if (fontPath_.empty()) error_ = "DejaVuSans-Bold.ttf not found (package fonts-dejavu-core)";
    else if (TTF_Init() != 0) error_ = std::string("SDL_ttf: ") + TTF_GetError();
}

// With no font found, TTF_Init was never called, so the check keeps init and quit paired.
TextMask::~TextMask() {
    if (TTF_WasInit()) TTF_Quit();
}

Mask TextMask::render(const std::string& text, int pixelSize, int outline) const {
    Mask m;
    if (!ok()) return m;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) return m;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font, outline);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        // RGBA32 fixes the byte order in memory, which puts alpha at byte 3 of each pixel on any
        // platform.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            m.width = rgba->w;
            m.height = rgba->h;
            m.cover.resize(static_cast<size_t>(m.width) * m.height);
            SDL_LockSurface(rgba);
            for (int y = 0; y < m.height; ++y) {
                // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
                const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                for (int x = 0; x < m.width; ++x) m.cover[static_cast<size_t>(y) * m.width + x] = row[x * 4 + 3] / 255.0f;
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
    return m;
}

} // namespace assetgen
