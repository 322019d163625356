#include "sdl/TextRaster.h"

#include <ls/Log.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace ls {
namespace {
constexpr int kOpenSize = 32;
constexpr const char* kNumberChars = "0123456789 +-/%:.x";
const SDL_Color kWhite{255, 255, 255, 255};
} // namespace

struct TextRaster::Fonts {
    bool ttfStarted = false;
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    ~Fonts() {
        if (regular) TTF_CloseFont(regular);
        if (bold) TTF_CloseFont(bold);
        if (ttfStarted) TTF_Quit();
    }
    TTF_Font* at(bool wantBold, int pixelSize) {
        TTF_Font* f = wantBold && bold ? bold : regular;
        TTF_SetFontSize(f, pixelSize);
        return f;
    }
};

struct TextRaster::Glyph {
    SDL_Surface* surface = nullptr; // as the font sets the character alone
    int advance = 0;
    ~Glyph() {
        if (surface) SDL_FreeSurface(surface);
    }
};

TextRaster::TextRaster(const std::string& regularFont, const std::string& boldFont) : fonts_(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) {
        logWarning(std::string("text disabled, SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    fonts_->ttfStarted = true;
    fonts_->regular = TTF_OpenFont(regularFont.c_str(), kOpenSize);
    if (!fonts_->regular) {
        logWarning("text disabled, font " + regularFont + " not loaded: " + TTF_GetError());
        return;
    }
    fonts_->bold = TTF_OpenFont(boldFont.c_str(), kOpenSize);
    if (!fonts_->bold) logWarning("bold text drawn regular, font " + boldFont + " not loaded: " + TTF_GetError());
}

TextRaster::~TextRaster() {
    glyphs_.clear(); // before the fonts and SDL_ttf go
}

bool TextRaster::available() const { return fonts_->regular != nullptr; }

bool TextRaster::isNumber(const std::string& text) { return !text.empty() && text.find_first_not_of(kNumberChars) == std::string::npos; }

int TextRaster::lineWidth(const std::string& text, int pixelSize, bool bold) {
    if (!available()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(fonts_->at(bold, pixelSize), text.c_str(), &w, &h);
    return w;
}

SDL_Surface* TextRaster::renderLine(const std::string& text, int pixelSize, bool bold) {
    if (text.empty() || !available()) return nullptr;
    return TTF_RenderUTF8_Blended(fonts_->at(bold, pixelSize), text.c_str(), kWhite);
}

SDL_Surface* TextRaster::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    if (text.empty() || !available()) return nullptr;
    const bool wrap = text.find('\n') != std::string::npos || (wrapWidth > 0 && lineWidth(text, pixelSize, bold) > wrapWidth);
    if (!wrap) return isNumber(text) ? renderNumber(text, pixelSize, bold) : renderLine(text, pixelSize, bold);
    TTF_Font* font = fonts_->at(bold, pixelSize);
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kWhite, static_cast<Uint32>(wrapWidth));
}

const TextRaster::Glyph* TextRaster::glyph(bool bold, int pixelSize, char c) {
    const bool style = bold && fonts_->bold;
    auto& slot = glyphs_[{style, pixelSize, c}];
    if (!slot) {
        slot = std::make_unique<Glyph>();
        TTF_Font* font = fonts_->at(style, pixelSize);
        int minx = 0, maxx = 0, miny = 0, maxy = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &slot->advance);
        const char one[2] = {c, '\0'};
        if (c != ' ') slot->surface = TTF_RenderUTF8_Blended(font, one, kWhite);
    }
    return slot.get();
}

void TextRaster::prepareNumbers(int pixelSize) {
    if (!available()) return;
    for (bool bold : {false, true})
        for (const char* c = kNumberChars; *c; ++c) glyph(bold, pixelSize, *c);
}

SDL_Surface* TextRaster::renderNumber(const std::string& text, int pixelSize, bool bold) {
    if (text.empty() || !available()) return nullptr;
    TTF_Font* font = fonts_->at(bold && fonts_->bold, pixelSize);
    const int width = lineWidth(text, pixelSize, bold), height = TTF_FontHeight(font);
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int pen = 0;
    char previous = 0;
    for (char c : text) {
        // The kerning the font sets between the pair, as it would in the whole string.
        if (previous)
            pen += TTF_GetFontKerningSizeGlyphs32(fonts_->at(bold && fonts_->bold, pixelSize), static_cast<Uint32>(previous),
                                                  static_cast<Uint32>(c));
        const Glyph* g = glyph(bold, pixelSize, c);
        if (g->surface && g->surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
            // Coverage adds up where neighbours overlap (the font's own setting does the same).
            const SDL_Surface* s = g->surface;
            for (int y = 0; y < std::min(s->h, height); ++y) {
                const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
                for (int x = 0; x < s->w; ++x) {
                    const int at = pen + x;
                    if (at < 0 || at >= width) continue;
                    const Uint32 a = std::min<Uint32>(255, (dst[at] >> 24) + (src[x] >> 24));
                    dst[at] = (a << 24) | 0x00ffffffu;
                }
            }
        }
        pen += g->advance;
        previous = c;
    }
    return out;
}

} // namespace ls
