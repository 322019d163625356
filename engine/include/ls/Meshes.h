#pragma once
// The mesh library: vertex data of every mesh a MeshRenderer can show, generated on the CPU.
// The primitives come first, each unit-sized and centred on the origin:
//   box 1x1x1; sphere diameter 1; capsule and cylinder diameter 1, height 2 along y;
//   cone base diameter 1 at y = -0.5, apex at y = +0.5; plane 10x10 in xz facing +y;
//   quad 1x1 in xy facing -z.
// Models built by code (bottles, fruit, props ...) are added by name with the primitive that
// stands in for them in physics; a model is built to fill that primitive's volume, so a mesh
// collider keeps the shape it had with the primitive.
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <ls/Math.h>
#include <ls/RenderTypes.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    uint8_t color[4] = {255, 255, 255, 255}; // multiplies the material: a stem brown on a red apple
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle
};

// Round meshes come in several tessellations, chosen by size on screen. Flat ones are the same
// in all.
enum class MeshDetail : int { High, Medium, Low, Tiny, Speck };
inline constexpr int kMeshDetailCount = 5;

// Cuts around a round shape (segments) and along it (rings) at a detail.
struct Tessellation {
    int segments = 24, rings = 16;
};
Tessellation tessellation(MeshDetail detail);

MeshData buildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::High);
// Half the size of a primitive's box along each axis (a model fills the box of its stand-in).
Vec3 primitiveHalfExtents(PrimitiveMesh mesh);

// Builds meshes a triangle at a time; the model recipes use it and its shapes below.
class MeshBuilder {
public:
    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv);
    // Colours the vertices from `first` to the last one added.
    void paint(uint32_t first, Color color);
    // Adds a triangle wound to face along its vertices' normals; drops degenerate ones.
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // A grid of (rows + 1) x (cols + 1) vertices starting at first, joined into quads.
    void grid(uint32_t first, int rows, int cols);
    uint32_t next() const { return static_cast<uint32_t>(data_.vertices.size()); }
    // Appends a whole mesh moved by a transform (normals follow, winding kept under mirrors).
    void append(const MeshData& part, const Mat4& transform);
    MeshData take() { return std::move(data_); }

private:
    MeshData data_;
};

// A point of a surface of revolution's outline: radius from the y axis at a height.
struct ProfilePoint {
    float radius = 0, y = 0;
};

// The surface made by turning an outline (listed bottom to top) about the y axis. Normals are
// smooth along the outline except at corners sharper than creaseDegrees, where the outline
// gets two vertices. Points of radius 0 close the surface (a pole). u runs round once, v along
// the outline by length from 0 at the first point to 1 at the last. ribs, when given, scales the
// radius by turn (0..1 round) and v: ribs of a cactus, flutes of a pillar.
MeshData lathe(const std::vector<ProfilePoint>& outline, int segments, float creaseDegrees = 50,
               const std::function<float(float turn, float v)>& ribs = {});

// A sphere of diameter 1 whose surface points are pushed out by radius(direction) (1 = the
// plain sphere); normals follow the new surface. For fruit and rocks.
MeshData warpedSphere(const std::function<float(Vec3 direction)>& radius, int segments, int rings);

// A rounded box of size 1 with edges of the given radius (0..0.5), for crates and slabs.
MeshData roundedBox(Vec3 size, float radius, int cornerSegments);

class MeshLibrary {
public:
    using Builder = std::function<MeshData(MeshDetail)>;
    MeshLibrary();
    // Adds a model; adding a name again replaces its builder and keeps its id.
    MeshId add(const std::string& name, PrimitiveMesh standIn, Builder build);
    std::optional<MeshId> find(std::string_view name) const;
    int count() const { return static_cast<int>(entries_.size()); }
    // Bumped by every add: a renderer rebuilds its buffers when it changes.
    uint64_t version() const { return version_; }
    const std::string& name(MeshId id) const;
    PrimitiveMesh standIn(MeshId id) const;
    // Radius of the mesh's bounding sphere about its origin.
    float radius(MeshId id) const;
    MeshData build(MeshId id, MeshDetail detail) const;
    // Every name, primitives first (for error messages).
    std::string names() const;

private:
    struct Entry {
        std::string name;
        PrimitiveMesh standIn;
        Builder build;
        float radius;
    };
    const Entry& entry(MeshId id) const;
    std::vector<Entry> entries_;
    uint64_t version_ = 1;
};

// The process's mesh library (the game adds its models once at start).
MeshLibrary& meshLibrary();

} // namespace ls
