#pragma once
// Rendered strings as textures (see TextRaster): white glyphs whose alpha is coverage, so one
// texture serves every colour. Keyed by text, pixel size, style and alignment, and by the wrap
// width only for strings that wrap (a label whose box is tweened keeps its one texture);
// strings not drawn for a while are dropped, except those preloaded for the scene. Without the
// font files, text is skipped (one log line).
#include "sdl/GlTexture.h"
#include "sdl/TextRaster.h"

#include <ls/RenderTypes.h>

#include <cstdint>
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
    // Renders the strings now and keeps them until the next preload; prepares the glyphs of
    // numbers at the sizes given.
    void preload(const std::vector<UiDrawItem>& texts, const std::vector<int>& numberSizes, float scale);
    // Drops strings unused for a number of frames.
    void endFrame();
    size_t size() const { return entries_.size(); }
    // Work by the font since the cache was made: whole strings rasterised, the glyphs numbers are
    // put together from, and strings measured only to find their texture already made (the work
    // a frame must not pay for mid-game).
    uint64_t fontWork() const { return rasterised_ + raster_.numberGlyphs() + measuredOnly_; }

private:
    struct Entry {
        GlTexture texture;
        int lineWidth = 0; // of the unwrapped string
        uint64_t lastUsed = 0;
        bool pinned = false;
    };
    Entry& entry(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    TextRaster raster_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t rasterised_ = 0;
    uint64_t measuredOnly_ = 0;
};

} // namespace ls
