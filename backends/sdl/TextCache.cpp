#include "sdl/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace ls {
namespace {
constexpr uint64_t kKeepFrames = 120;

std::string keyOf(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    return std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + ":" + std::to_string(static_cast<int>(align)) +
           ":" + text;
}
} // namespace

TextCache::TextCache(const std::string& regularFont, const std::string& boldFont) : raster_(regularFont, boldFont) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) destroyTexture(entry.texture);
}

bool TextCache::available() const { return raster_.available(); }

TextCache::Entry& TextCache::entry(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    // One line: the same texture whatever the box's width, as long as the line fits in it.
    const bool breaks = text.find('\n') != std::string::npos;
    const std::string lineKey = keyOf(text, pixelSize, bold, 0, align);
    if (!breaks) {
        auto it = entries_.find(lineKey);
        if (it != entries_.end() && (wrapWidth <= 0 || it->second.lineWidth <= wrapWidth)) return it->second;
    }
    // A text wrapped at this width before did not fit on one line: no need to measure it again.
    if (breaks || wrapWidth > 0) {
        auto it = entries_.find(keyOf(text, pixelSize, bold, wrapWidth, align));
        if (it != entries_.end()) return it->second;
    }
    const int lineWidth = breaks ? 0 : raster_.lineWidth(text, pixelSize, bold);
    const bool wraps = breaks || (wrapWidth > 0 && lineWidth > wrapWidth);
    const std::string key = wraps ? keyOf(text, pixelSize, bold, wrapWidth, align) : lineKey;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        e.lineWidth = lineWidth;
        if (SDL_Surface* surface = raster_.render(text, pixelSize, bold, wraps ? wrapWidth : 0, align)) {
            e.texture = uploadSurface(surface, false);
            SDL_FreeSurface(surface);
        }
        if (wraps || !TextRaster::isNumber(text)) ++rasterised_; // numbers count by their glyphs
        it = entries_.emplace(key, e).first;
    } else if (!breaks) {
        ++measuredOnly_;
    }
    return it->second;
}

const GlTexture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    if (text.empty() || !available()) return nullptr;
    Entry& e = entry(text, std::clamp(pixelSize, 1, 512), bold, std::max(wrapWidth, 0), align);
    e.lastUsed = frame_;
    return e.texture.id ? &e.texture : nullptr;
}

void TextCache::preload(const std::vector<UiDrawItem>& texts, const std::vector<int>& numberSizes, float scale) {
    if (!available()) return;
    for (auto& [key, e] : entries_) e.pinned = false;
    for (int px : numberSizes) raster_.prepareNumbers(std::clamp(px, 1, 512));
    for (const UiDrawItem& t : texts) {
        if (t.text.empty()) continue;
        const int px = std::clamp(static_cast<int>(std::lround(t.fontSize * scale)), 1, 512);
        Entry& e = entry(t.text, px, t.bold, std::max(0, static_cast<int>(std::lround(t.w * scale))), t.align);
        e.pinned = true;
        e.lastUsed = frame_;
    }
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.pinned && frame_ - it->second.lastUsed > kKeepFrames) {
            destroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ls
