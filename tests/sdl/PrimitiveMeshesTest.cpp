// The primitive meshes: size, closed surfaces, outward winding and normals.
#include "sdl/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace ls {
namespace {

constexpr float kPi = 3.14159265f;

// Expected bounds and surface area of one mesh. The area is that of the ideal smooth shape, which
// flat triangles only approach.
struct MeshCase {
    PrimitiveMesh mesh;
    const char* name;
    Vec3 min, max;
    float area;
    bool closed;
    Vec3 facing;  // open meshes: the one normal; closed ones: zero (outward from the centre)
};

// Round shapes have radius 0.5. The sphere is 4 * pi * 0.25 = pi; the capsule adds a side of pi *
// 1 * 1 to that; the cylinder has a side of 2 pi plus two caps of pi / 4; the cone has slant
// sqrt(1 + 0.25) and one base.
const MeshCase kCases[] = {
    {PrimitiveMesh::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 6, true, {}},
    {PrimitiveMesh::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi, true, {}},
    {PrimitiveMesh::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2 * kPi, true, {}},
    {PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2.5f * kPi, true, {}},
    {PrimitiveMesh::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
     kPi * 0.5f * std::sqrt(1.25f) + kPi * 0.25f, true, {}},
    {PrimitiveMesh::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, 100, false, {0, 1, 0}},
    {PrimitiveMesh::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 1, false, {0, 0, -1}},
};

using PositionKey = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so 0.5 becomes 5000. Vertices repeated at a seam with other normals
// or uvs then count as the same point.
PositionKey key(Vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(PrimitiveMeshes, ShapeSizeWindingAndNormals) {
    // A mesh added to the enum count without a row in the table fails here.
    ASSERT_EQ(std::size(kCases), static_cast<size_t>(kPrimitiveMeshCount));
    // Coarser tessellations lose more of the curved area.
    const float areaTolerance[kMeshDetailCount] = {0.03f, 0.06f, 0.12f, 0.25f, 0.4f};
    for (int detail = 0; detail < kMeshDetailCount; ++detail)
    for (const MeshCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " detail " + std::to_string(detail));
        const MeshData m = buildPrimitiveMesh(c.mesh, static_cast<MeshDetail>(detail));
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);

        // Starts inside out, so the first vertex sets both corners.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << "axis " << a;
            EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << "axis " << a;
        }

        float area = 0;
        std::map<std::pair<PositionKey, PositionKey>, int> edges;  // directed edge -> count
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &d = m.vertices[m.indices[i + 2]];
            // The cross product is twice the triangle's area long, and its direction follows the
            // winding, so it serves both checks below.
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            area += glm::length(face) / 2;
            // These closed shapes are convex around the origin, so the centroid, taken as a
            // direction, points outward.
            const Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            // Counter-clockwise seen from outside: the face normal points away from the body.
            if (c.closed) EXPECT_GT(glm::dot(face, centroid), 0) << "triangle " << i / 3;
            else EXPECT_GT(glm::dot(glm::normalize(face), c.facing), 0.999f) << "triangle " << i / 3;
            // Vertex normals lean the same way as their face.
            for (const MeshVertex* v : {&a, &b, &d}) EXPECT_GT(glm::dot(v->normal, face), 0) << "triangle " << i / 3;
            // Edges keep their direction. Two neighbours wound the same way walk their shared edge
            // in opposite directions, so each direction should occur once.
            edges[{key(a.position), key(b.position)}]++;
            edges[{key(b.position), key(d.position)}]++;
            edges[{key(d.position), key(a.position)}]++;
        }
        // The tolerance is relative: at detail 0 the sphere may miss pi by 3 percent, about 0.094.
        EXPECT_NEAR(area, c.area, c.area * areaTolerance[detail]);
        // Open meshes are left out because their rim edges have no triangle on the other side.
        if (c.closed) {
            // Watertight: every edge is walked once each way.
            int unmatched = 0;
            for (const auto& [edge, count] : edges) {
                // A hole leaves an edge with no reverse; a flipped triangle repeats a direction
                // its neighbour already used, giving a count of 2.
                auto back = edges.find({edge.second, edge.first});
                if (count != 1 || back == edges.end() || back->second != 1) ++unmatched;
            }
            EXPECT_EQ(unmatched, 0);
        }
    }
}

} // namespace
} // namespace ls
