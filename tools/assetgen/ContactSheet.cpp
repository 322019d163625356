#include "ContactSheet.h"

#include "Canvas.h"
#include "TextMask.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace assetgen {
namespace {

void label(Canvas& c, const TextMask& text, const std::string& s, int x, int y) {
    const Mask m = text.render(s, 11);
    c.fillMask(m, x, y, paint::solid(Rgba{0.9f, 0.92f, 0.95f, 1}));
}

} // namespace

bool writeSpriteSheet(const std::string& folder, const std::vector<std::string>& names, const TextMask& text, const std::string& outPath,
                      std::string& error) {
    const int cell = 150, pad = 8, cols = 8;
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * (cell + 20));
    sheet.fill([](P) { return -1.0f; }, hex("20242c"));
    for (size_t i = 0; i < names.size(); ++i) {
        const int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + 20);
        // Checkerboard so transparency shows.
        for (int y = 0; y < cell - 2 * pad; ++y)
            for (int x = 0; x < cell - 2 * pad; ++x) {
                const bool dark = ((x / 10) + (y / 10)) % 2;
                sheet.plot(cx + pad + x, cy + pad + y, dark ? hex("6b7280") : hex("9aa1ad"));
            }
        const std::string path = folder + "/" + names[i] + ".png";
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) {
            error = path + ": " + IMG_GetError();
            return false;
        }
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) {
            error = path + ": " + SDL_GetError();
            return false;
        }
        const int box = cell - 2 * pad;
        const float scale = std::min(1.0f, std::min(static_cast<float>(box) / s->w, static_cast<float>(box) / s->h));
        const int w = static_cast<int>(s->w * scale), h = static_cast<int>(s->h * scale);
        const int ox = cx + pad + (box - w) / 2, oy = cy + pad + (box - h) / 2;
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Box filter over the source pixels this one covers.
                const int x0 = static_cast<int>(x / scale), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / scale));
                const int y0 = static_cast<int>(y / scale), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / scale));
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (int sy = y0; sy < y1 && sy < s->h; ++sy)
                    for (int sx = x0; sx < x1 && sx < s->w; ++sx) {
                        const auto* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(sy) * s->pitch + sx * 4;
                        const float pa = p[3] / 255.0f;
                        r += p[0] / 255.0f * pa;
                        g += p[1] / 255.0f * pa;
                        b += p[2] / 255.0f * pa;
                        a += pa;
                        ++n;
                    }
                if (n == 0 || a <= 0) continue;
                sheet.plot(ox + x, oy + y, Rgba{r / a, g / a, b / a, 1}, a / n);
            }
        SDL_UnlockSurface(s);
        label(sheet, text, names[i] + " " + std::to_string(s->w) + "x" + std::to_string(s->h), cx + pad, cy + cell - 4);
        SDL_FreeSurface(s);
    }
    return sheet.savePng(outPath, error);
}

bool writeSoundSheet(const std::string& folder, const std::vector<std::string>& names, const TextMask& text, const std::string& outPath,
                     std::string& error) {
    const int width = 1200, strip = 46;
    const double pxPerSecond = 500; // clips longer than the strip are squeezed to fit
    Canvas sheet(width, static_cast<int>(names.size()) * strip);
    sheet.fill([](P) { return -1.0f; }, hex("15181e"));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = folder + "/" + names[i] + ".wav";
        SDL_AudioSpec wav;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) {
            error = path + ": " + SDL_GetError();
            return false;
        }
        const auto* samples = reinterpret_cast<const int16_t*>(data);
        const size_t n = bytes / 2;
        const double seconds = static_cast<double>(n) / wav.freq;
        const int plotW = width - 170;
        const int used = std::min(plotW, static_cast<int>(seconds * pxPerSecond));
        const int top = static_cast<int>(i) * strip, mid = top + strip / 2;
        for (int x = 0; x < plotW; ++x) sheet.plot(160 + x, mid, hex("2c323d"));
        for (int x = 0; x < used; ++x) {
            const size_t a = n * x / used, b = std::max(a + 1, n * (x + 1) / used);
            int lo = 0, hi = 0;
            for (size_t k = a; k < b && k < n; ++k) {
                lo = std::min<int>(lo, samples[k]);
                hi = std::max<int>(hi, samples[k]);
            }
            const int y0 = mid - hi * (strip / 2 - 3) / 32768, y1 = mid - lo * (strip / 2 - 3) / 32768;
            for (int y = y0; y <= y1; ++y) sheet.plot(160 + x, y, hex("62d2a2"));
        }
        SDL_FreeWAV(data);
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.2f s", seconds);
        label(sheet, text, names[i], 6, top + 6);
        label(sheet, text, secs, 6, top + 24);
    }
    return sheet.savePng(outPath, error);
}

} // namespace assetgen
