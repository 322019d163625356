#pragma once
// Text as coverage masks, through SDL_ttf and the DejaVu Sans Bold font.
#include "Canvas.h"

#include <string>

namespace assetgen {

// Opens and closes SDL_ttf for the run; `ok()` is false (with `error()`) when the font is missing.
class TextMask {
public:
    TextMask();
    ~TextMask();
    TextMask(const TextMask&) = delete;
    TextMask& operator=(const TextMask&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The text at `pixelSize`; with `outline` > 0, the glyphs grown by that many pixels.
    Mask render(const std::string& text, int pixelSize, int outline = 0) const;

private:
    std::string fontPath_;
    std::string error_;
};

} // namespace assetgen
