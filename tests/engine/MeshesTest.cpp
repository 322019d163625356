// The mesh library: the primitives' size, closed surfaces, outward winding and normals; the
// shape builders the models use (surfaces of revolution, warped spheres, rounded boxes); adding
// and finding models.
#include <ls/Meshes.h>

#include "support/MeshChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

namespace ls {
namespace {

constexpr float kPi = 3.14159265f;

struct MeshCase {
    PrimitiveMesh mesh;
    const char* name;
    Vec3 min, max;
    float area;
    bool closed;
    Vec3 facing; // open meshes: the one normal; closed ones: zero (outward from the centre)
};

const MeshCase kCases[] = {
    {PrimitiveMesh::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 6, true, {}},
    {PrimitiveMesh::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi, true, {}},
    {PrimitiveMesh::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2 * kPi, true, {}},
    {PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2.5f * kPi, true, {}},
    {PrimitiveMesh::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kPi * 0.5f * std::sqrt(1.25f) + kPi * 0.25f, true, {}},
    {PrimitiveMesh::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, 100, false, {0, 1, 0}},
    {PrimitiveMesh::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 1, false, {0, 0, -1}},
};

// Closed (see test::openEdges), triangles wound outwards from `inside`, vertex normals leaning
// with their face.
void expectClosedAndOutward(const MeshData& m, Vec3 inside = Vec3(0)) {
    int inward = 0, normalsAgainst = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        inward += glm::dot(face, centroid - inside) <= 0;
        for (const MeshVertex* v : {&a, &b, &c}) normalsAgainst += glm::dot(v->normal, face) <= 0;
    }
    EXPECT_EQ(test::openEdges(m), 0) << "open or doubled edges";
    EXPECT_EQ(inward, 0) << "triangles facing in";
    EXPECT_EQ(normalsAgainst, 0) << "vertex normals against their face";
}

void expectBounds(const MeshData& m, Vec3 lo, Vec3 hi, float tolerance = 1e-4f) {
    Vec3 min(1e9f), max(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(min[a], lo[a], tolerance) << "axis " << a;
        EXPECT_NEAR(max[a], hi[a], tolerance) << "axis " << a;
    }
}

TEST(MeshLibrary, PrimitivesShapeSizeWindingAndNormals) {
    ASSERT_EQ(std::size(kCases), static_cast<size_t>(kPrimitiveMeshCount));
    // Coarser tessellations lose more of the curved area.
    const float areaTolerance[kMeshDetailCount] = {0.03f, 0.06f, 0.12f, 0.25f, 0.4f};
    for (int detail = 0; detail < kMeshDetailCount; ++detail)
        for (const MeshCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " detail " + std::to_string(detail));
            const MeshData m = buildPrimitiveMesh(c.mesh, static_cast<MeshDetail>(detail));
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);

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
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                ASSERT_LT(m.indices[i + 2], m.vertices.size());
                const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
                const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
                area += glm::length(face) / 2;
                const Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
                // Counter-clockwise seen from outside: the face normal points away from the body.
                if (c.closed) EXPECT_GT(glm::dot(face, centroid), 0) << "triangle " << i / 3;
                else EXPECT_GT(glm::dot(glm::normalize(face), c.facing), 0.999f) << "triangle " << i / 3;
                // Vertex normals lean the same way as their face.
                for (const MeshVertex* v : {&a, &b, &d}) EXPECT_GT(glm::dot(v->normal, face), 0) << "triangle " << i / 3;
            }
            EXPECT_NEAR(area, c.area, c.area * areaTolerance[detail]);
            if (c.closed) {
                EXPECT_EQ(test::openEdges(m), 0) << "watertight: every edge walked once each way";
            }
        }
}

// A closed outline turned about y: a cup with a foot (sharp corners) and a rounded lip, with and
// without ribs, at several cuts round.
TEST(MeshBuilders, SurfaceOfRevolutionIsClosedWithCreasesAndRibs) {
    const std::vector<ProfilePoint> cup = {{0, -1}, {0.3f, -1}, {0.3f, -0.8f}, {0.5f, 0.5f}, {0.45f, 1}, {0, 0.9f}};
    for (int segments : {6, 16}) {
        SCOPED_TRACE("segments " + std::to_string(segments));
        const MeshData plain = lathe(cup, segments);
        ASSERT_FALSE(plain.indices.empty());
        expectClosedAndOutward(plain, {0, 0, 0});
        // The widest point of the outline reaches the widest radius round the axis.
        expectBounds(plain, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0.5f * (1 - std::cos(kPi / static_cast<float>(segments))) + 1e-3f);
        // A sharp corner gets a vertex on each side: the foot's rim has normals down and out.
        int down = 0, out = 0;
        for (const MeshVertex& v : plain.vertices)
            if (std::fabs(v.position.y + 1) < 1e-4f && std::fabs(glm::length(Vec2(v.position.x, v.position.z)) - 0.3f) < 1e-3f) {
                down += v.normal.y < -0.99f;
                out += std::fabs(v.normal.y) < 0.01f;
            }
        EXPECT_GT(down, 0);
        EXPECT_GT(out, 0);
        const MeshData ribbed = lathe(cup, segments * 2, 50, [](float turn, float) { return 0.9f + 0.1f * std::cos(turn * 2 * kPi * 4); });
        expectClosedAndOutward(ribbed, {0, 0, 0});
    }
}

TEST(MeshBuilders, WarpedSphereAndRoundedBoxAreClosedAndSized) {
    const MeshData round = warpedSphere([](Vec3) { return 1.0f; }, 16, 10);
    expectClosedAndOutward(round);
    for (const MeshVertex& v : round.vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.97f); // a sphere's normals point out
    }
    // Flattened below the equator: the normals there turn downwards with the surface.
    const MeshData squashed = warpedSphere([](Vec3 d) { return d.y < 0 ? 1 + 0.6f * d.y : 1.0f; }, 16, 10);
    expectClosedAndOutward(squashed);

    const MeshData box = roundedBox({1, 0.5f, 2}, 0.1f, 3);
    expectClosedAndOutward(box);
    expectBounds(box, {-0.5f, -0.25f, -1}, {0.5f, 0.25f, 1});
    for (const MeshVertex& v : box.vertices) EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
}

TEST(MeshLibrary, ModelsAreAddedFoundAndReplacedByName) {
    MeshLibrary library;
    EXPECT_EQ(library.count(), kPrimitiveMeshCount);
    EXPECT_EQ(library.find("Capsule"), std::optional<MeshId>(PrimitiveMesh::Capsule));
    EXPECT_FALSE(library.find("Cup").has_value());
    const uint64_t before = library.version();
    auto cup = [](MeshDetail) { return lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 8); };
    const MeshId id = library.add("Cup", PrimitiveMesh::Cylinder, cup);
    EXPECT_FALSE(id.isPrimitive());
    EXPECT_EQ(library.find("Cup"), std::optional<MeshId>(id));
    EXPECT_EQ(library.standIn(id), PrimitiveMesh::Cylinder);
    EXPECT_NEAR(library.radius(id), std::sqrt(1.25f), 1e-4f);
    EXPECT_GT(library.version(), before);
    // Adding the name again keeps the id (content already loaded keeps pointing at it).
    EXPECT_EQ(library.add("Cup", PrimitiveMesh::Box, cup), id);
    EXPECT_EQ(library.standIn(id), PrimitiveMesh::Box);
    EXPECT_EQ(library.count(), kPrimitiveMeshCount + 1);
    EXPECT_THROW(library.add("Sphere", PrimitiveMesh::Sphere, cup), std::invalid_argument);
}

} // namespace
} // namespace ls
