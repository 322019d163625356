#pragma once
// A floating-point RGBA drawing surface with anti-aliased shapes. Shapes are signed distance
// functions in pixels (negative inside); a pixel's coverage is how far its centre lies inside,
// clamped to one pixel, which gives smooth edges at any size. y grows downwards.
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// "#rrggbb" with an optional alpha 0..1.
Rgba hex(const char* rrggbb, float alpha = 1);
Rgba mix(const Rgba& a, const Rgba& b, float t);

struct P {
    float x = 0, y = 0;
};

using Sdf = std::function<float(P)>;
using Paint = std::function<Rgba(P)>;

// A coverage mask (0..1), for text.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> cover;
};

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Sdf& shape, const Paint& paint);
    void fill(const Sdf& shape, const Rgba& colour);
    // Draws the shape, first its shadow offset by (dx, dy), then the shape.
    void fillShadowed(const Sdf& shape, const Paint& paint, float dx, float dy, float shadowAlpha);
    // Mask placed with its top-left corner at (x, y).
    void fillMask(const Mask& mask, int x, int y, const Paint& paint);

    // One pixel blended over what is there, with the given coverage.
    void plot(int x, int y, const Rgba& c, float coverage = 1) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) blend(x, y, c, coverage);
    }

    // Straight-alpha RGBA bytes, row by row from the top.
    std::vector<unsigned char> rgba8() const;
    // alpha false: an RGB file (for opaque textures, a quarter smaller).
    bool savePng(const std::string& path, std::string& error, bool alpha = true) const;

private:
    void blend(int x, int y, const Rgba& c, float coverage);
    int width_, height_;
    std::vector<float> px_; // premultiplied
};

namespace shape {
Sdf circle(P c, float r);
Sdf ellipse(P c, float rx, float ry);
Sdf box(P c, float halfW, float halfH, float radius = 0);
Sdf segment(P a, P b, float halfWidth);
Sdf polygon(std::vector<P> points);
Sdf star(P c, int points, float outer, float inner, float rotationDegrees = 0);
// Part of a ring of radius r between two angles (degrees, 0 = right, clockwise on screen).
Sdf arc(P c, float r, float halfWidth, float fromDegrees, float toDegrees);
Sdf unite(Sdf a, Sdf b);
Sdf unite(std::vector<Sdf> parts);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf grow(Sdf a, float by);           // round the shape out by `by` pixels
Sdf outline(Sdf a, float halfWidth); // a band along the edge
Sdf moved(Sdf a, float dx, float dy);
} // namespace shape

namespace paint {
Paint solid(Rgba c);
// From `top` at y0 to `bottom` at y1.
Paint vertical(Rgba top, Rgba bottom, float y0, float y1);
Paint radial(P c, float r, Rgba inner, Rgba outer);
} // namespace paint

} // namespace assetgen
