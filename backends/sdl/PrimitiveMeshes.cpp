/*
 * Generates the vertices and indices of the built-in shapes. buildPrimitiveMesh picks segment and
 * ring counts from the detail level, runs one shape function on a Builder and moves the result
 * out. Shape functions add vertices first and then join them by index, mostly as grids or fans,
 * without caring about winding: Builder::triangle turns each triangle to match its normals.
 * Wherever a surface has a crease or a texture seam, vertices are duplicated so that each side has
 * its own normal or uv.
 */
#include "sdl/PrimitiveMeshes.h"

#include <cmath>

namespace ls {
namespace {
constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    Builder(int segments, int rings) : segments(segments), rings(rings) {}
    const int segments;  // around the y axis
    const int rings;     // sphere, pole to pole
    // Returns the index of the new vertex for use in triangle and quad. The normal may have any
    // length except zero, as it is normalised here.
    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        data_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(data_.vertices.size() - 1);
    }
    // Adds a triangle wound to face along its vertices' normals; drops degenerate ones.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = data_.vertices;
        const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // face has twice the triangle's area as its length, so this drops triangles with no area.
        // The sphere and capsule rely on it: at a pole a whole row of vertices falls on one point,
        // and half of each quad there collapses.
        if (glm::dot(face, face) < 1e-12f) return;
        const Vec3 n = v[a].normal + v[b].normal + v[c].normal;
        // Swapping two corners reverses the winding. Normals must therefore point outwards, or the
        // triangle will face inwards.
        if (glm::dot(face, n) < 0) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A grid of (rows + 1) x (cols + 1) vertices starting at first, joined into quads.
    void grid(uint32_t first, int rows, int cols) {
        const auto stride = static_cast<uint32_t>(cols + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // With cols = 2 the stride is 3, so the cell at r = 1, c = 0 has i = first + 3 and
                // the corners first + 3, + 4, + 7 and + 6, in order around the cell.
                const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
                quad(i, i + 1, i + stride + 1, i + stride);
            }
    }
    uint32_t next() const { return static_cast<uint32_t>(data_.vertices.size()); }
    // Moves the data out, so the builder must not be used afterwards.
    MeshData take() { return std::move(data_); }

private:
    MeshData data_;
};

// A unit vector in the xz plane, used both as a direction from the y axis and as a normal.
Vec3 ring(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

void box(Builder& b) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const uint32_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 1});
        const uint32_t i1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 1});
        const uint32_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 0});
        const uint32_t i3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 0});
        b.quad(i0, i1, i2, i3);
    }
}

// Latitude rows from the north pole down; a row may be shifted in y (capsule halves).
struct LatitudeRow {
    float latitude;  // radians, +pi/2 at the top
    float yOffset;
    float v;
};

void latitudeBands(Builder& b, const std::vector<LatitudeRow>& rows, float radius) {
    const uint32_t first = b.next();
    for (const LatitudeRow& row : rows) {
        // Runs to segments inclusive: the last vertex repeats the first position but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= b.segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / b.segments;
            const Vec3 n = ring(a) * std::cos(row.latitude) + Vec3(0, std::sin(row.latitude), 0);
            // The normal comes from the latitude alone; yOffset moves only the position. That is
            // how the capsule's halves stay round while being apart.
            b.vertex(n * radius + Vec3(0, row.yOffset, 0), n, {static_cast<float>(s) / b.segments, row.v});
        }
    }
    b.grid(first, static_cast<int>(rows.size()) - 1, b.segments);
}

void sphere(Builder& b) {
    std::vector<LatitudeRow> rows;
    for (int r = 0; r <= b.rings; ++r) {
        const float t = static_cast<float>(r) / b.rings;
        rows.push_back({kPi / 2 - kPi * t, 0, t});
    }
    latitudeBands(b, rows, 0.5f);
}

void capsule(Builder& b) {
    // Two hemispheres of radius 0.5 centred at y = +-0.5; the rows at the equators join them.
    const int half = b.rings / 2;
    std::vector<LatitudeRow> rows;
    for (int r = 0; r <= half; ++r) {
        const float t = static_cast<float>(r) / half;
        rows.push_back({kPi / 2 * (1 - t), 0.5f, 0.25f * t});
    }
    for (int r = 0; r <= half; ++r) {
        const float t = static_cast<float>(r) / half;
        rows.push_back({-kPi / 2 * t, -0.5f, 0.75f + 0.25f * t});
    }
    latitudeBands(b, rows, 0.5f);
}

// A fan around a centre vertex, with the texture's inscribed circle mapped onto it. n sets which
// way the disc faces, since triangle winds by it.
void disc(Builder& b, float y, Vec3 n, float radius) {
    const uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = b.next();
    for (int s = 0; s <= b.segments; ++s) {
        const Vec3 d = ring(2 * kPi * static_cast<float>(s) / b.segments);
        b.vertex(d * radius + Vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
    }
    for (int s = 0; s < b.segments; ++s)
        b.triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
}

void cylinder(Builder& b) {
    const uint32_t first = b.next();
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 1.0f : -1.0f;
        for (int s = 0; s <= b.segments; ++s) {
            const Vec3 d = ring(2 * kPi * static_cast<float>(s) / b.segments);
            b.vertex(d * 0.5f + Vec3(0, y, 0), d, {static_cast<float>(s) / b.segments, static_cast<float>(row)});
        }
    }
    b.grid(first, 1, b.segments);
    // The caps make their own rim vertices because their normals point along y, while those of the
    // side point outwards.
    disc(b, 1.0f, {0, 1, 0}, 0.5f);
    disc(b, -1.0f, {0, -1, 0}, 0.5f);
}

void cone(Builder& b) {
    // Side normals tilt up by the slope: radius 0.5 over height 1.
    const float radius = 0.5f, height = 1.0f;
    // Each slice has its own apex vertex, since one shared tip could hold only one normal. With 24
    // segments the first slice spans 0 to 15 degrees and its apex normal points along 7.5.
    for (int s = 0; s < b.segments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / b.segments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / b.segments;
        const float am = (a0 + a1) / 2;
        // In the plane of radius and height the side runs along (-0.5, 1), and the normal (1, 0.5)
        // is at right angles to it: -0.5 + 0.5 = 0.
        auto sideNormal = [&](float a) { return ring(a) * height + Vec3(0, radius, 0); };
        const float u0 = static_cast<float>(s) / b.segments, u1 = static_cast<float>(s + 1) / b.segments;
        const uint32_t apex = b.vertex({0, 0.5f, 0}, sideNormal(am), {(u0 + u1) / 2, 0});
        const uint32_t v0 = b.vertex(ring(a0) * radius + Vec3(0, -0.5f, 0), sideNormal(a0), {u0, 1});
        const uint32_t v1 = b.vertex(ring(a1) * radius + Vec3(0, -0.5f, 0), sideNormal(a1), {u1, 1});
        b.triangle(apex, v0, v1);
    }
    disc(b, -0.5f, {0, -1, 0}, radius);
}

void plane(Builder& b) {
    // 10 x 10 cells: lighting and fog are worked out per vertex, and the plane is often large.
    constexpr int kCells = 10;
    const uint32_t first = b.next();
    for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) {
            const float u = static_cast<float>(c) / kCells, v = static_cast<float>(r) / kCells;
            b.vertex({-5 + 10 * u, 0, -5 + 10 * v}, {0, 1, 0}, {u, v});
        }
    b.grid(first, kCells, kCells);
}

void quad(Builder& b) {
    const Vec3 n{0, 0, -1};
    const uint32_t i0 = b.vertex({-0.5f, -0.5f, 0}, n, {0, 1});
    const uint32_t i1 = b.vertex({0.5f, -0.5f, 0}, n, {1, 1});
    const uint32_t i2 = b.vertex({0.5f, 0.5f, 0}, n, {1, 0});
    const uint32_t i3 = b.vertex({-0.5f, 0.5f, 0}, n, {0, 0});
    b.quad(i0, i1, i2, i3);
}
} // namespace

MeshData buildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail) {
    // Indexed by MeshDetail, so the order and number of entries must match that enum. High gives
    // 24 segments and 16 rings, Speck 8 and 2.
    constexpr int kSegments[kMeshDetailCount] = {24, 16, 12, 8, 8}, kRings[kMeshDetailCount] = {16, 10, 6, 4, 2};
    const auto d = static_cast<size_t>(detail);
    Builder b(kSegments[d], kRings[d]);
    switch (mesh) {
    case PrimitiveMesh::Box: box(b); break;
    case PrimitiveMesh::Sphere: sphere(b); break;
    case PrimitiveMesh::Capsule: capsule(b); break;
    case PrimitiveMesh::Cylinder: cylinder(b); break;
    case PrimitiveMesh::Cone: cone(b); break;
    case PrimitiveMesh::Plane: plane(b); break;
    case PrimitiveMesh::Quad: quad(b); break;
    }
    return b.take();
}

} // namespace ls
