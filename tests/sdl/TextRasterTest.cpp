// Numbers put together from cached glyphs are the font's own setting pixel for pixel, and once their size is
// prepared no further glyph is rasterised, however the number changes.
#include "sdl/TextRaster.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ls {
namespace {

const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
Surface own(SDL_Surface* s) { return Surface(s, &SDL_FreeSurface); }

int alphaAt(const SDL_Surface* s, int x, int y) {
    Uint32 pixel = 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0);
    pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x];
    SDL_FreeSurface(argb);
    return static_cast<int>(pixel >> 24);
}

TEST(TextRaster, NumbersFromCachedGlyphsMatchTheFontsOwnSetting) {
    TextRaster raster(kRegular, kBold);
    if (!raster.available()) GTEST_SKIP() << "DejaVu fonts missing";
    for (const char* text : {"0", "10", "190", "0/30", "12/190", "+250", "99%", "1:05", "x2", "7.5", "1 000"})
        for (int px : {18, 34, 50})
            for (bool bold : {false, true}) {
                const Surface whole = own(raster.renderLine(text, px, bold));
                const Surface pieced = own(raster.renderNumber(text, px, bold));
                ASSERT_TRUE(whole && pieced) << text;
                ASSERT_EQ(pieced->w, whole->w) << text << " at " << px << (bold ? " bold" : "");
                ASSERT_EQ(pieced->h, whole->h) << text;
                // Convert once, compare coverage pixel by pixel.
                SDL_Surface* a = SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0);
                long worst = 0, total = 0;
                for (int y = 0; y < a->h; ++y)
                    for (int x = 0; x < a->w; ++x) {
                        const int wa = static_cast<int>(
                            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch)[x] >> 24);
                        const long d = std::labs(wa - alphaAt(pieced.get(), x, y));
                        worst = std::max(worst, d);
                        total += d;
                    }
                SDL_FreeSurface(a);
                EXPECT_EQ(worst, 0) << text << " at " << px << (bold ? " bold" : "") << ": coverage differs (" << total << " in all)";
            }
}

TEST(TextRaster, APreparedSizeRasterisesNothingMoreForAnyNumber) {
    TextRaster raster(kRegular, kBold);
    if (!raster.available()) GTEST_SKIP() << "DejaVu fonts missing";
    raster.prepareNumbers(50);
    const size_t prepared = raster.numberGlyphs();
    EXPECT_GT(prepared, 20u);
    for (int n = 0; n < 300; n += 7) own(raster.render(std::to_string(n) + "/300", 50, n % 2 == 0, 0, TextAlign::Center));
    EXPECT_EQ(raster.numberGlyphs(), prepared);
    EXPECT_FALSE(TextRaster::isNumber("Miss"));
    EXPECT_TRUE(TextRaster::isNumber("+10"));
}

} // namespace
} // namespace ls
