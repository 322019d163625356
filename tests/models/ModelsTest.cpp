// The game's models: each fills the volume of the primitive that stands in for it (so a kind's
// mesh collider is what it was with the primitive), is a closed surface wound outwards, and costs
// fewer triangles at each coarser detail.
#include "models/Models.h"
#include "support/MeshChecks.h"

#include <ls/Meshes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ls {
namespace {

TEST(Models, EachFillsItsStandInIsClosedAndCheaperWhenCoarser) {
    registerModels();
    const MeshLibrary& library = meshLibrary();
    ASSERT_GT(library.count(), kPrimitiveMeshCount);
    for (int i = kPrimitiveMeshCount; i < library.count(); ++i) {
        const MeshId id(i);
        SCOPED_TRACE(library.name(id));
        const Vec3 half = primitiveHalfExtents(library.standIn(id));
        size_t lastTriangles = SIZE_MAX;
        for (int d = 0; d < kMeshDetailCount; ++d) {
            SCOPED_TRACE("detail " + std::to_string(d));
            const MeshData m = library.build(id, static_cast<MeshDetail>(d));
            ASSERT_GE(m.indices.size(), 12u);
            Vec3 lo(1e9f), hi(-1e9f);
            for (const MeshVertex& v : m.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
            }
            // Inside the stand-in's box (a stem may stand a little proud of a fruit), and filling
            // most of it along its widest axis.
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(lo[a], -half[a] * 1.25f - 1e-4f) << "axis " << a;
                EXPECT_LE(hi[a], half[a] * 1.25f + 1e-4f) << "axis " << a;
            }
            const Vec3 extent = (hi - lo) / (2.0f * half);
            EXPECT_GT(std::max({extent.x, extent.y, extent.z}), 0.85f);
            EXPECT_EQ(test::openEdges(m), 0);
            EXPECT_LE(m.indices.size(), lastTriangles);
            lastTriangles = m.indices.size();
        }
    }
}

} // namespace
} // namespace ls
