// Models of gun parts: machined blocks and bars with rounded edges, a rail, a faceted handguard,
// a tapered stock, a curved magazine, and the round parts (scope tube, revolver cylinder, muzzle
// brake) that boxes would not do. Each fills the volume of its stand-in; the gun's objects scale
// them to size.
#include "models/ModelParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace ls::models {
namespace {

// Box volume: a block of the given proportions with edges rounded by `radius` (in the same
// units), squeezed into the unit box. An object scaled back to those proportions shows evenly
// rounded edges; the normals are squeezed with it, so its lighting is right once scaled.
MeshData block(Vec3 proportions, float radius, MeshDetail d) {
    MeshBuilder b;
    b.append(roundedBox(proportions, radius, d == MeshDetail::High ? 2 : 1), glm::scale(Mat4(1.0f), 1.0f / proportions));
    return b.take();
}

// A slab from lo to hi with flat faces (a part of a built-up model).
void slab(MeshBuilder& b, Vec3 lo, Vec3 hi) {
    b.append(buildPrimitiveMesh(PrimitiveMesh::Box), glm::scale(glm::translate(Mat4(1.0f), (lo + hi) * 0.5f), hi - lo));
}

// Box volume: a sight rail along z, a base with a row of cross ridges on top.
MeshData rail(MeshDetail) {
    MeshBuilder b;
    slab(b, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.1f, 0.5f});
    constexpr int kRidges = 10;
    for (int i = 0; i < kRidges; ++i) {
        const float z0 = -0.47f + 0.94f * static_cast<float>(i) / kRidges;
        slab(b, {-0.44f, -0.1f, z0 + 0.02f}, {0.44f, 0.5f, z0 + 0.94f / kRidges - 0.02f});
    }
    return b.take();
}

// The flat face across x (from -0.5 to 0.5) over the side outline's edge from a to c, points
// given as (z, y); it faces away from `inside`, a point of the outline off that edge.
void band(MeshBuilder& b, Vec2 a, Vec2 c, Vec2 inside) {
    Vec2 out(c.y - a.y, a.x - c.x); // perpendicular to the edge
    if (glm::dot(out, (a + c) * 0.5f - inside) < 0) out = -out;
    const Vec3 normal(0, out.y, out.x);
    const float along = glm::length(c - a);
    const uint32_t q = b.vertex({-0.5f, a.y, a.x}, normal, {0, 0});
    b.vertex({0.5f, a.y, a.x}, normal, {1, 0});
    b.vertex({0.5f, c.y, c.x}, normal, {1, along});
    b.vertex({-0.5f, c.y, c.x}, normal, {0, along});
    b.quad(q, q + 1, q + 2, q + 3);
}

// The two flat sides (x = -0.5 and 0.5) of a convex side outline of (z, y) points.
void sides(MeshBuilder& b, const std::vector<Vec2>& outline) {
    for (float x : {-0.5f, 0.5f}) {
        const uint32_t first = b.next();
        for (const Vec2& p : outline) b.vertex({x, p.y, p.x}, {x, 0, 0}, {p.x + 0.5f, 0.5f - p.y});
        for (size_t i = 1; i + 1 < outline.size(); ++i)
            b.triangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
    }
}

// Box volume: a rifle's stock from the butt (z = -0.5) to the wrist that meets the receiver
// (z = 0.5). It is deep and wide at the butt and narrows in both towards the wrist, its comb
// straight; the four long edges are chamfered (a plain wedge from afar). Flat faces: the cross
// sections at the two ends, and a face between them for each side of a section (the chamfers
// keep their size, so every face is flat).
MeshData stock(MeshDetail d) {
    struct Section {
        float z, halfWidth, bottom;
    };
    constexpr float kTop = 0.5f;
    const bool chamfered = d <= MeshDetail::Low;
    const float cx = chamfered ? 0.12f : 0.0f, cy = chamfered ? 0.1f : 0.0f;
    auto corners = [&](const Section& s) {
        const float w = s.halfWidth, b = s.bottom;
        std::vector<Vec3> p = {{-w, kTop - cy, s.z}, {-w + cx, kTop, s.z}, {w - cx, kTop, s.z}, {w, kTop - cy, s.z},
                               {w, b + cy, s.z},     {w - cx, b, s.z},     {-w + cx, b, s.z},   {-w, b + cy, s.z}};
        if (!chamfered) p = {p[0], p[3], p[4], p[7]};
        return p;
    };
    const Section butt{-0.5f, 0.5f, -0.5f}, wrist{0.5f, 0.36f, 0.05f};
    const std::vector<Vec3> back = corners(butt), front = corners(wrist);
    MeshBuilder b;
    const size_t n = back.size();
    for (size_t j = 0; j < n; ++j) {
        const size_t k = (j + 1) % n;
        const Vec3 p0 = back[j], p1 = back[k], p2 = front[k], p3 = front[j];
        Vec3 normal = glm::normalize(glm::cross(p1 - p0, p3 - p0));
        const Vec3 mid = (p0 + p1 + p2 + p3) * 0.25f;
        const float bottomAtMid = butt.bottom + (wrist.bottom - butt.bottom) * (mid.z + 0.5f);
        if (glm::dot(normal, mid - Vec3(0, (kTop + bottomAtMid) * 0.5f, mid.z)) < 0) normal = -normal;
        const float u0 = static_cast<float>(j) / static_cast<float>(n), u1 = static_cast<float>(j + 1) / static_cast<float>(n);
        const uint32_t q = b.vertex(p0, normal, {u0, 0});
        b.vertex(p1, normal, {u1, 0});
        b.vertex(p2, normal, {u1, 1});
        b.vertex(p3, normal, {u0, 1});
        b.quad(q, q + 1, q + 2, q + 3);
    }
    for (const std::vector<Vec3>* end : {&back, &front}) {
        const Vec3 normal(0, 0, end == &back ? -1.0f : 1.0f);
        const uint32_t first = b.next();
        for (const Vec3& p : *end) b.vertex(p, normal, {p.x + 0.5f, 0.5f - p.y});
        for (uint32_t i = 1; i + 1 < n; ++i) b.triangle(first, first + i, first + i + 1);
    }
    return b.take();
}

// Box volume: a magazine curving forward as it goes down (z forward, y up), as a strip of
// slices between its front and back edges; flat faces, closed at top and bottom.
MeshData magazine(MeshDetail d) {
    const int slices = d <= MeshDetail::Medium ? 6 : 3;
    std::vector<Vec2> front, back; // (z, y) from top to bottom
    for (int i = 0; i <= slices; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(slices);
        const float y = 0.5f - t;
        const float bend = 0.28f * t * t; // the curve: forward (towards +z) lower down
        front.push_back({0.5f - 0.28f + bend, y});
        back.push_back({-0.5f + bend, y});
    }
    MeshBuilder b;
    for (size_t i = 0; i + 1 < front.size(); ++i) {
        sides(b, {front[i], back[i], back[i + 1], front[i + 1]}); // each slice is convex
        band(b, front[i], front[i + 1], back[i]);
        band(b, back[i], back[i + 1], front[i]);
    }
    band(b, front.front(), back.front(), front[1]);
    band(b, front.back(), back.back(), front[front.size() - 2]);
    return b.take();
}

// Cylinder volume: a handguard, eight flat facets round the barrel with a bevel at each end.
MeshData handguard(MeshDetail) {
    const std::vector<ProfilePoint> outline = {{0.0f, -1.0f}, {0.44f, -1.0f}, {0.5f, -0.9f}, {0.5f, 0.9f}, {0.44f, 1.0f}, {0.0f, 1.0f}};
    return lathe(outline, 8, 30);
}

} // namespace

void addGunModels(MeshLibrary& library) {
    // Blocks for receivers, frames, bodies and stocks (long), and for grips and magazines.
    library.add("GunBlockLong", PrimitiveMesh::Box, [](MeshDetail d) { return block({1.0f, 1.3f, 5.0f}, 0.16f, d); });
    library.add("GunBlock", PrimitiveMesh::Box, [](MeshDetail d) { return block({1.0f, 2.4f, 1.3f}, 0.22f, d); });
    library.add("GunBar", PrimitiveMesh::Box, [](MeshDetail d) { return block({8.0f, 1.0f, 1.2f}, 0.3f, d); });
    library.add("GunRail", PrimitiveMesh::Box, rail);
    library.add("GunStock", PrimitiveMesh::Box, stock);
    library.add("GunMagazine", PrimitiveMesh::Box, magazine);
    library.add("GunHandguard", PrimitiveMesh::Cylinder, handguard);
    // A scope tube: objective bell, straight tube with the turret ring, eyepiece (cylinder volume).
    library.add("ScopeTube", PrimitiveMesh::Cylinder, [](MeshDetail d) {
        const std::vector<ProfilePoint> outline = {{0.0f, -1.0f},  {0.42f, -1.0f}, {0.44f, -0.72f}, {0.3f, -0.6f},
                                                   {0.3f, -0.12f}, {0.36f, -0.1f}, {0.36f, 0.1f},   {0.3f, 0.12f},
                                                   {0.3f, 0.45f},  {0.5f, 0.7f},   {0.5f, 1.0f},    {0.0f, 1.0f}};
        return lathe(outline, roundCuts(d, 8), 40);
    });
    // A revolver's cylinder: six flutes between the chambers, bevelled ends (cylinder volume).
    library.add("RevolverCylinder", PrimitiveMesh::Cylinder, [](MeshDetail d) {
        const std::vector<ProfilePoint> outline = {{0.0f, -1.0f}, {0.42f, -1.0f}, {0.5f, -0.8f}, {0.5f, 0.8f}, {0.42f, 1.0f}, {0.0f, 1.0f}};
        return lathe(outline, std::max(roundCuts(d), 18), 40, [](float turn, float v) {
            const bool flute = v > 0.2f && v < 0.8f && std::cos(turn * 2 * kPi * 6) > 0.5f;
            return flute ? 0.84f : 1.0f;
        });
    });
    // A muzzle brake with ports (cylinder volume).
    library.add("MuzzleBrake", PrimitiveMesh::Cylinder, [](MeshDetail d) {
        return lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, std::max(roundCuts(d), 12), 40, [](float turn, float v) {
            const bool port = v > 0.3f && v < 0.7f && std::cos(turn * 2 * kPi * 4) > 0.3f;
            return port ? 0.8f : 1.0f;
        });
    });
}

} // namespace ls::models
