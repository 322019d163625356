#pragma once
// Rendered strings as textures, through SDL_ttf: white glyphs whose alpha is coverage, so one
// texture serves every colour. Keyed by text, pixel size, style, wrap width and alignment;
// strings not drawn for a while are dropped. Without the font files, text is skipped (one log line).
#include "sdl/GlTexture.h"

#include <ls/RenderTypes.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace ls {

class TextCache {
public:
    TextCache(const std::string& regularFont, const std::string& boldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool available() const;
    // The string's texture (lines wrapped at wrapWidth pixels when it is wider; 0: only at
    // line breaks), or null for empty text or no font.
    const GlTexture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    // Drops strings unused for a number of frames.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Fonts;
    struct Entry {
        GlTexture texture;
        uint64_t lastUsed = 0;
    };
    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

} // namespace ls
