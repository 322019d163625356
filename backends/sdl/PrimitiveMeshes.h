#pragma once
// Vertex data of the built-in primitive meshes, generated on the CPU. Every mesh is unit-sized
// and centred on the origin:
//   box 1x1x1; sphere diameter 1; capsule and cylinder diameter 1, height 2 along y;
//   cone base diameter 1 at y = -0.5, apex at y = +0.5; plane 10x10 in xz facing +y;
//   quad 1x1 in xy facing -z.
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <ls/Math.h>
#include <ls/RenderTypes.h>

#include <cstdint>
#include <vector>

namespace ls {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

inline constexpr int kPrimitiveMeshCount = 7;

// Round meshes come in three tessellations, chosen by size on screen. Box, plane and quad are
// the same in all.
enum class MeshDetail : int { High, Medium, Low, Tiny, Speck };
inline constexpr int kMeshDetailCount = 5;

MeshData buildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::High);

} // namespace ls
