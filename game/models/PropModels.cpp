// Models of props and scenery: crates, barrels, rocks, cacti, pillars, tree parts, hay bales,
// mushrooms, flames. Each fills the volume of the primitive that stands in for it.
#include "models/ModelParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace ls::models {
namespace {

// Box volume: a crate with softened edges (its texture draws the frame and the brace).
MeshData crate(MeshDetail d) { return roundedBox(Vec3(1), 0.035f, d <= MeshDetail::Medium ? 2 : 1); }

// Cylinder volume: a barrel bulging between its ends, with raised hoops; the staves run up its
// side (u along the height, v round it, so a boards texture shows staves).
MeshData barrel(MeshDetail d) {
    std::vector<ProfilePoint> outline = {{0.0f, -0.96f}, {0.4f, -0.96f}, {0.42f, -1.0f}};
    for (int i = 0; i <= 12; ++i) {
        const float y = -1.0f + 2.0f * static_cast<float>(i) / 12;
        const float bulge = 0.42f + 0.07f * (1 - y * y);
        const bool hoop = i == 1 || i == 3 || i == 9 || i == 11;
        outline.push_back({bulge + (hoop ? 0.012f : 0.0f), y});
    }
    outline.push_back({0.4f, 0.96f});
    outline.push_back({0.0f, 0.96f});
    MeshData m = lathe(outline, roundCuts(d, 8), 60);
    for (MeshVertex& v : m.vertices) v.uv = {v.uv.y * 2, v.uv.x * 6};
    return m;
}

// Sphere volume: a boulder, lumpy, flattened where it sits. Two shapes for variety.
MeshData rock(MeshDetail d, unsigned seed) {
    return warpedSphere(
        [seed](Vec3 n) {
            const float bumps = 0.16f * lumps(n, 1.6f, seed) + 0.07f * lumps(n, 4.0f, seed + 1);
            const float sit = n.y < -0.55f ? (n.y + 0.55f) * 0.7f : 0.0f;
            return 0.9f + bumps + sit;
        },
        roundCuts(d, 7), ringCuts(d, 5));
}

// Capsule volume: a saguaro's ribbed column.
MeshData cactus(MeshDetail d) {
    std::vector<ProfilePoint> outline;
    const int half = std::max(ringCuts(d) / 2, 2);
    for (int i = 0; i <= half; ++i) {
        const float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(half);
        outline.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i <= half; ++i) {
        const float a = kPi / 2 * static_cast<float>(i) / static_cast<float>(half);
        outline.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    constexpr int ribs = 10;
    return lathe(outline, std::max(roundCuts(d), ribs * 2), 80, [](float turn, float) {
        const float c = std::cos(turn * 2 * kPi * static_cast<float>(ribs));
        return 0.9f + 0.1f * c * c;
    });
}

// Cylinder volume: a fluted column shaft with a rounded collar at each end.
MeshData pillar(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, -0.94f}, {0.44f, -0.9f},
                                               {0.42f, 0.9f}, {0.5f, 0.94f}, {0.5f, 1.0f},   {0.0f, 1.0f}};
    constexpr int flutes = 14;
    return lathe(outline, std::max(roundCuts(d), flutes * 2), 40, [](float turn, float v) {
        if (v < 0.05f || v > 0.95f) return 1.0f;
        const float c = std::cos(turn * 2 * kPi * static_cast<float>(flutes));
        return 1.0f - 0.05f * std::max(c, 0.0f);
    });
}

// Cylinder volume: a trunk tapering upwards from a flared root.
MeshData trunk(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.36f, -0.8f}, {0.3f, -0.4f},
                                               {0.24f, 0.6f}, {0.2f, 1.0f},  {0.0f, 1.0f}};
    return lathe(outline, roundCuts(d, 6), 70, [](float turn, float v) {
        return 1.0f + 0.06f * std::sin(turn * 2 * kPi * 5) * (1 - v); // root buttresses
    });
}

// Cone volume (base y -0.5, apex +0.5): a tier of a conifer, its skirt drooping and jagged.
MeshData pineTier(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -0.42f}, {0.5f, -0.5f}, {0.44f, -0.36f}, {0.0f, 0.5f}};
    return lathe(outline, roundCuts(d, 8), 50,
                 [](float turn, float v) { return 1.0f + 0.12f * std::sin(turn * 2 * kPi * 9) * std::max(0.0f, 0.5f - v); });
}

// Sphere volume: a leafy crown or bush, lumpy.
MeshData crown(MeshDetail d) {
    return warpedSphere([](Vec3 n) { return 0.88f + 0.12f * lumps(n, 2.2f, 11) + 0.05f * lumps(n, 5.0f, 12); }, roundCuts(d, 7),
                        ringCuts(d, 5));
}

// Cylinder volume: a round hay bale with rounded edges.
MeshData hayBale(MeshDetail d) {
    std::vector<ProfilePoint> outline = {{0.0f, -1.0f}};
    for (int i = 0; i <= 3; ++i) {
        const float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / 3;
        outline.push_back({0.42f + 0.08f * std::cos(a), -0.84f + 0.16f * std::sin(a)});
    }
    for (int i = 0; i <= 3; ++i) {
        const float a = kPi / 2 * static_cast<float>(i) / 3;
        outline.push_back({0.42f + 0.08f * std::cos(a), 0.84f + 0.16f * std::sin(a)});
    }
    outline.push_back({0.0f, 1.0f});
    return lathe(outline, roundCuts(d, 8), 80);
}

// Sphere volume: a mushroom cap, domed above with a gilled hollow below.
MeshData mushroomCap(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -0.2f}, {0.3f, -0.3f},  {0.5f, -0.45f}, {0.5f, -0.3f},
                                               {0.45f, 0.0f}, {0.32f, 0.32f}, {0.0f, 0.5f}};
    return lathe(outline, roundCuts(d, 8), 60);
}

// Sphere volume: a flame, round at the bottom and drawn to a point above.
MeshData flame(MeshDetail d) {
    return warpedSphere(
        [](Vec3 n) {
            const float up = std::max(n.y, 0.0f);
            return 1.0f - 0.55f * up * up * (1 - up) - 0.1f * up;
        },
        roundCuts(d, 6), ringCuts(d, 4));
}

} // namespace

void addPropModels(MeshLibrary& library) {
    library.add("Crate", PrimitiveMesh::Box, crate);
    library.add("Barrel", PrimitiveMesh::Cylinder, barrel);
    library.add("Rock", PrimitiveMesh::Sphere, [](MeshDetail d) { return rock(d, 3); });
    library.add("Boulder", PrimitiveMesh::Sphere, [](MeshDetail d) { return rock(d, 17); });
    library.add("Cactus", PrimitiveMesh::Capsule, cactus);
    library.add("Pillar", PrimitiveMesh::Cylinder, pillar);
    library.add("Trunk", PrimitiveMesh::Cylinder, trunk);
    library.add("PineTier", PrimitiveMesh::Cone, pineTier);
    library.add("Crown", PrimitiveMesh::Sphere, crown);
    library.add("HayBale", PrimitiveMesh::Cylinder, hayBale);
    library.add("MushroomCap", PrimitiveMesh::Sphere, mushroomCap);
    library.add("Flame", PrimitiveMesh::Sphere, flame);
}

} // namespace ls::models
