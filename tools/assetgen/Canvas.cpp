#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float len(float x, float y) { return std::sqrt(x * x + y * y); }

} // namespace

// Expects six digits, RRGGBB, with or without a leading #: "#ff8000" gives 1, 128/255 and 0.
// Three-digit forms are not expanded.
Rgba hex(const char* s, float alpha) {
    const unsigned long v = std::strtoul(s + (s[0] == '#' ? 1 : 0), nullptr, 16);
    return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, alpha};
}

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// White at coverage 0.5 over an empty pixel stores 0.5 in the four channels, and a second such
// layer makes it 0.75. x and y are not checked here, so callers must keep them on the canvas.
void Canvas::blend(int x, int y, const Rgba& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::fill(const Sdf& s, const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const P p{x + 0.5f, y + 0.5f};
            // An edge through the pixel centre gives half cover; half a pixel or more inside gives
            // 1, and as much outside gives 0.
            const float cover = std::clamp(0.5f - s(p), 0.0f, 1.0f);
            if (cover > 0) blend(x, y, paint(p), cover);
        }
}

void Canvas::fill(const Sdf& s, const Rgba& colour) { fill(s, paint::solid(colour)); }

void Canvas::fillShadowed(const Sdf& s, const Paint& paint, float dx, float dy, float shadowAlpha) {
    // The shadow is the shape grown a little, so it reads as soft.
    fill(shape::grow(shape::moved(s, dx, dy), 1.0f), Rgba{0, 0, 0, shadowAlpha});
    fill(s, paint);
}

void Canvas::fillMask(const Mask& m, int x0, int y0, const Paint& paint) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const int cx = x0 + x, cy = y0 + y;
            // The mask may hang over the canvas edges, and blend would write outside the buffer
            // there.
            if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) continue;
            const float cover = m.cover[static_cast<size_t>(y) * m.width + x];
            if (cover > 0) blend(cx, cy, paint(P{cx + 0.5f, cy + 0.5f}), cover);
        }
}

std::vector<unsigned char> Canvas::rgba8() const {
    std::vector<unsigned char> out(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Half-transparent red is held as 0.5, 0, 0, 0.5 and leaves as 255, 0, 0, 128. An
            // empty pixel must not be divided by its zero alpha.
            const float v = a > 0 ? px_[i + k] / a : 0.0f;
            out[i + k] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        }
        out[i + 3] = static_cast<unsigned char>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return out;
}

bool Canvas::savePng(const std::string& path, std::string& error, bool alpha) const {
    std::vector<unsigned char> bytes = rgba8();
    if (!alpha) {
        for (size_t i = 0, o = 0; i < bytes.size(); i += 4, o += 3)
            for (int k = 0; k < 3; ++k) bytes[o + static_cast<size_t>(k)] = bytes[i + static_cast<size_t>(k)];
        bytes.resize(bytes.size() / 4 * 3);
    }
    SDL_Surface* s = alpha ? SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32)
                           : SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 24, width_ * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

namespace shape {

Sdf circle(P c, float r) {
    return [=](P p) { return len(p.x - c.x, p.y - c.y) - r; };
}

Sdf ellipse(P c, float rx, float ry) {
    // Not an exact distance, but close enough for the small ellipses drawn here.
    return [=](P p) {
        const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
        const float k = len(dx, dy);
        const float g = len(dx / rx, dy / ry);
        // k is 1 on the edge, and g scales the result to pixels. With rx 4 and ry 2, a point 6 to
        // the right has k 1.5 and g 0.375, giving 2. At the centre g is 0, hence the fallback.
        return g > 0 ? k * (k - 1) / g : -std::min(rx, ry);
    };
}

Sdf box(P c, float hw, float hh, float r) {
    return [=](P p) {
        // hw and hh include the rounding, so r must not exceed either. With hw 10, hh 5 and r 2, a
        // point 13 to the right has qx 5 and ends up 5 - 2 = 3 outside.
        const float qx = std::abs(p.x - c.x) - hw + r, qy = std::abs(p.y - c.y) - hh + r;
        return len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Sdf segment(P a, P b, float hw) {
    return [=](P p) {
        const float px = p.x - a.x, py = p.y - a.y, ex = b.x - a.x, ey = b.y - a.y;
        // Clamping to the two ends gives the segment round caps. a and b must differ, as their
        // squared distance is the divisor.
        const float h = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        return len(px - ex * h, py - ey * h) - hw;
    };
}

Sdf polygon(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = p.x - v[i].x, wy = p.y - v[i].y;
            const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf star(P c, int n, float outer, float inner, float rot) {
    std::vector<P> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // y grows downwards, so -90 puts the first tip at the top and a positive rot turns
        // clockwise. With n 5, tips and notches alternate every 36 degrees.
        const float a = (rot - 90 + 180.0f * i / n) * kPi / 180;
        const float r = i % 2 ? inner : outer;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Sdf arc(P c, float r, float hw, float from, float to) {
    const float a0 = from * kPi / 180, a1 = to * kPi / 180;
    const P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    const P e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return [=](P p) {
        // The angle is brought into the full turn that starts at a0. For an arc from 135 to 405
        // degrees, a point at 0 becomes 360 and is on it; one at 90 becomes 450 and is measured to
        // the nearer end, which rounds the ends.
        float a = std::atan2(p.y - c.y, p.x - c.x);
        while (a < a0) a += 2 * kPi;
        while (a >= a0 + 2 * kPi) a -= 2 * kPi;
        if (a <= a1) return std::abs(len(p.x - c.x, p.y - c.y) - r) - hw;
        return std::min(len(p.x - e0.x, p.y - e0.y), len(p.x - e1.x, p.y - e1.y)) - hw;
    };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}
Sdf unite(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](P p) {
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}
Sdf subtract(Sdf a, Sdf b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}
Sdf intersect(Sdf a, Sdf b) {
    return [=](P p) { return std::max(a(p), b(p)); };
}
Sdf grow(Sdf a, float by) {
    return [=](P p) { return a(p) - by; };
}
Sdf outline(Sdf a, float hw) {
    // The band reaches hw to either side of the old edge, so it is 2 * hw wide.
    return [=](P p) { return std::abs(a(p)) - hw; };
}
Sdf moved(Sdf a, float dx, float dy) {
    return [=](P p) { return a(P{p.x - dx, p.y - dy}); };
}

} // namespace shape

namespace paint {

Paint solid(Rgba c) {
    return [=](P) { return c; };
}
Paint vertical(Rgba top, Rgba bottom, float y0, float y1) {
    // Beyond y0 and y1 the end colours carry on; the two must differ, as their difference is the
    // divisor.
    return [=](P p) { return mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
Paint radial(P c, float r, Rgba inner, Rgba outer) {
    return [=](P p) { return mix(inner, outer, std::clamp(len(p.x - c.x, p.y - c.y) / r, 0.0f, 1.0f)); };
}

} // namespace paint

} // namespace assetgen
