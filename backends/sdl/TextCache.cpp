/*
 * Renders strings to textures with SDL_ttf and reuses them between frames. get builds a key from
 * everything that affects the picture, renders on a miss and stamps the entry with the current
 * frame. endFrame, to be called once per frame, advances that count and now and then destroys
 * textures not asked for lately. A returned pointer should therefore not be kept past endFrame.
 */
#include "sdl/TextCache.h"

#include <ls/Log.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace ls {
namespace {
constexpr uint64_t kKeepFrames = 120;
// Only the size the fonts are opened with; get sets the real size before each rendering.
constexpr int kOpenSize = 32;
} // namespace

struct TextCache::Fonts {
    bool ttfStarted = false;
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    // Fonts must be closed before TTF_Quit, and TTF_Quit must run only if TTF_Init succeeded.
    ~Fonts() {
        if (regular) TTF_CloseFont(regular);
        if (bold) TTF_CloseFont(bold);
        if (ttfStarted) TTF_Quit();
    }
};

TextCache::TextCache(const std::string& regularFont, const std::string& boldFont) : fonts_(std::make_unique<Fonts>()) {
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

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) destroyTexture(entry.texture);
}

bool TextCache::available() const { return fonts_->regular != nullptr; }

const GlTexture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    if (text.empty() || !available()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    wrapWidth = std::max(wrapWidth, 0);
    // The text comes last, so colons or digits in it cannot be confused with the other fields.
    // Size 24, bold, wrap width 300 starts with "24b300:".
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + ":" +
                      std::to_string(static_cast<int>(align)) + ":" + text;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TTF_Font* font = bold && fonts_->bold ? fonts_->bold : fonts_->regular;
        TTF_SetFontSize(font, pixelSize);
        int lineWidth = 0, lineHeight = 0;
        TTF_SizeUTF8(font, text.c_str(), &lineWidth, &lineHeight);
        // With wrapWidth 300 a 250-pixel line is drawn as a single line and a 340-pixel one is
        // wrapped. A line break always needs the wrapped renderer, where width 0 means breaking
        // only at those.
        const bool wrap = text.find('\n') != std::string::npos || (wrapWidth > 0 && lineWidth > wrapWidth);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (wrap) {
            TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        Entry entry;
        if (surface) {
            entry.texture = uploadSurface(surface, false);
            SDL_FreeSurface(surface);
        }
        // A failed rendering is stored too, with id 0, so it is not repeated every frame while the
        // string is still requested.
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.id ? &it->second.texture : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    // Sweeping every 30th frame makes the limit approximate: an entry last used at frame 10 is too
    // old from frame 131 and goes at frame 150.
    if (frame_ % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            destroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ls
