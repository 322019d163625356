#pragma once
// Strings rasterised through SDL_ttf: white glyphs whose alpha is coverage. Numbers on one line
// (digits, spaces and + - / % : . x) are put together from glyphs rasterised once per font and
// size, so a score that changes every shot costs no font rasterising once its size is ready.
#include <ls/RenderTypes.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Surface;

namespace ls {

class TextRaster {
public:
    TextRaster(const std::string& regularFont, const std::string& boldFont);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool available() const;
    // Width in pixels of the string set on one line.
    int lineWidth(const std::string& text, int pixelSize, bool bold);
    // The string, wrapped at wrapWidth pixels when it is wider (0: only at line breaks); null
    // for empty text or no font. The caller frees the surface.
    SDL_Surface* render(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    // The same string on one line, set by the font as a whole (what render does for text that
    // is not a number), and put together from cached glyphs (what it does for numbers).
    SDL_Surface* renderLine(const std::string& text, int pixelSize, bool bold);
    SDL_Surface* renderNumber(const std::string& text, int pixelSize, bool bold);
    static bool isNumber(const std::string& text);
    // Rasterises every glyph numbers are made of at this size, both styles.
    void prepareNumbers(int pixelSize);
    // Glyphs rasterised so far for numbers.
    size_t numberGlyphs() const { return glyphs_.size(); }

private:
    struct Fonts;
    struct Glyph;
    const Glyph* glyph(bool bold, int pixelSize, char c);
    struct TTF_FontDeleter;
    std::unique_ptr<Fonts> fonts_;
    std::map<std::tuple<bool, int, char>, std::unique_ptr<Glyph>> glyphs_;
};

} // namespace ls
