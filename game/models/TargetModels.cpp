// Models of the things players shoot: bottles, fruit, plates, pots, balloons, the person-shaped
// target's body and the drone. Each fills the volume of the primitive that stands in for it in
// physics (so the kind's collider is what it was with the primitive).
#include "models/ModelParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace ls::models {
namespace {

// Capsule volume: radius 0.5, y -1 .. 1. A wine bottle: punt, straight body, shoulder, neck, lip.
MeshData bottle(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -0.96f}, {0.3f, -0.98f}, {0.46f, -1.0f}, {0.5f, -0.94f}, {0.5f, 0.05f},
                                               {0.47f, 0.22f}, {0.36f, 0.42f}, {0.22f, 0.56f}, {0.17f, 0.68f}, {0.16f, 0.88f},
                                               {0.2f, 0.9f},   {0.2f, 1.0f},   {0.12f, 1.0f},  {0.11f, 0.9f},  {0.0f, 0.88f}};
    return lathe(outline, roundCuts(d, 8), 40);
}

// Sphere volume, diameter 1: an apple with dimples at both poles, a stem and a leaf. The stem
// and the leaf are coloured by their vertices and point at the plain patch of the apple texture
// round its bottom pole.
MeshData apple(MeshDetail d) {
    MeshBuilder b;
    b.append(warpedSphere(
                 [](Vec3 n) {
                     const float top = std::exp(-(1 - n.y) * 14.0f), bottom = std::exp(-(1 + n.y) * 10.0f);
                     return (1.0f + 0.05f * n.y) * (1 - 0.28f * top - 0.2f * bottom);
                 },
                 roundCuts(d, 8), ringCuts(d, 6)),
             glm::scale(Mat4(1.0f), Vec3(1, 0.92f, 1)));
    if (d <= MeshDetail::Low) {
        uint32_t first = b.next();
        MeshData stem = lathe({{0.0f, 0.0f}, {0.035f, 0.0f}, {0.03f, 0.2f}, {0.0f, 0.2f}}, 6);
        pinTexture(stem, {0.5f, 0.995f});
        b.append(stem, placed({0.0f, 0.36f, 0.0f}, Vec3(1), {0, 0, -12}));
        b.paint(first, {0.35f, 0.24f, 0.12f, 1});
        first = b.next();
        MeshData leaf = warpedSphere([](Vec3) { return 1.0f; }, 6, 4);
        pinTexture(leaf, {0.5f, 0.995f});
        b.append(leaf, placed({0.09f, 0.5f, 0.0f}, {0.22f, 0.03f, 0.1f}, {0, 20, 25}));
        b.paint(first, {0.25f, 0.55f, 0.18f, 1});
    }
    return b.take();
}

// Sphere volume: a melon lying along x, its stripes running end to end, a little uneven.
MeshData watermelon(MeshDetail d) {
    MeshBuilder b;
    b.append(warpedSphere([](Vec3 n) { return 1.0f + 0.025f * lumps(n, 2.5f, 7); }, roundCuts(d, 8), ringCuts(d, 6)),
             placed(Vec3(0), Vec3(1), {0, 0, 90}));
    return b.take();
}

// Sphere volume, the plate upright with its face to -z: foot ring, well, raised rim.
MeshData plate(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -0.3f}, {0.2f, -0.3f}, {0.22f, -0.5f}, {0.26f, -0.5f}, {0.3f, -0.25f}, {0.44f, 0.05f},
                                               {0.5f, 0.42f}, {0.49f, 0.5f}, {0.45f, 0.48f}, {0.36f, 0.12f}, {0.3f, 0.0f},   {0.0f, 0.0f}};
    MeshBuilder b;
    b.append(lathe(outline, roundCuts(d, 10), 45), placed(Vec3(0), Vec3(1), {-90, 0, 0}));
    return b.take();
}

// Sphere volume: a round-bellied clay pot with a neck and a rolled lip, open at the top.
MeshData pot(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -0.5f},  {0.26f, -0.5f}, {0.3f, -0.47f}, {0.44f, -0.3f}, {0.5f, -0.08f},
                                               {0.47f, 0.12f}, {0.38f, 0.28f}, {0.27f, 0.36f}, {0.25f, 0.42f}, {0.31f, 0.47f},
                                               {0.3f, 0.5f},   {0.24f, 0.48f}, {0.2f, 0.3f},   {0.0f, 0.28f}};
    return lathe(outline, roundCuts(d, 8), 55);
}

// Cylinder volume (radius 0.5, y -1 .. 1): a tall vase with a slim waist and a flared mouth.
MeshData vase(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -1.0f},  {0.3f, -1.0f},  {0.32f, -0.9f}, {0.46f, -0.55f},
                                               {0.5f, -0.25f}, {0.38f, 0.25f}, {0.22f, 0.6f},  {0.24f, 0.85f},
                                               {0.36f, 1.0f},  {0.3f, 1.0f},   {0.18f, 0.8f},  {0.0f, 0.78f}};
    return lathe(outline, roundCuts(d, 8), 55);
}

// Sphere volume: a balloon narrowing to its neck at the bottom.
MeshData balloon(MeshDetail d) {
    return warpedSphere(
        [](Vec3 n) {
            const float low = std::max(-n.y, 0.0f);
            return 1.0f - 0.22f * low * low + 0.06f * std::max(n.y, 0.0f);
        },
        roundCuts(d, 8), ringCuts(d, 6));
}

// Capsule volume: a person's torso, hips to shoulders (flattened front to back by its scale).
MeshData torso(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -1.0f}, {0.36f, -0.98f}, {0.44f, -0.8f}, {0.42f, -0.45f}, {0.37f, -0.15f},
                                               {0.44f, 0.3f}, {0.5f, 0.62f},   {0.46f, 0.82f}, {0.3f, 0.96f},   {0.0f, 1.0f}};
    return lathe(outline, roundCuts(d, 8), 80);
}

// Sphere volume: the drone's shell, a flat-bottomed dome with a lip round its waist.
MeshData droneShell(MeshDetail d) {
    const std::vector<ProfilePoint> outline = {{0.0f, -0.42f}, {0.3f, -0.45f}, {0.44f, -0.3f}, {0.5f, -0.08f}, {0.47f, 0.0f},
                                               {0.45f, 0.12f}, {0.36f, 0.34f}, {0.2f, 0.47f},  {0.0f, 0.5f}};
    return lathe(outline, roundCuts(d, 8), 60);
}

// Box volume: two twisted rotor blades about a hub, along x, their chord across z (the rotor's
// scale makes it long and narrow).
MeshData rotor(MeshDetail) {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 2; ++k) {
            // Each blade in two pieces, pitched less and narrower towards the tip.
            const float x0 = side * (0.06f + 0.22f * static_cast<float>(k)), pitch = k == 0 ? 14.0f : 8.0f;
            b.append(buildPrimitiveMesh(PrimitiveMesh::Box),
                     placed({x0 + side * 0.11f, 0, 0}, {0.23f, 0.5f, k == 0 ? 1.0f : 0.8f}, {pitch * side, 0, 0}));
        }
    }
    b.append(buildPrimitiveMesh(PrimitiveMesh::Cylinder), placed(Vec3(0), {0.1f, 0.5f, 1.0f}));
    return b.take();
}

} // namespace

void addTargetModels(MeshLibrary& library) {
    library.add("Bottle", PrimitiveMesh::Capsule, bottle);
    library.add("Apple", PrimitiveMesh::Sphere, apple);
    library.add("Watermelon", PrimitiveMesh::Sphere, watermelon);
    library.add("Plate", PrimitiveMesh::Sphere, plate);
    library.add("Pot", PrimitiveMesh::Sphere, pot);
    library.add("Vase", PrimitiveMesh::Cylinder, vase);
    library.add("Balloon", PrimitiveMesh::Sphere, balloon);
    library.add("Torso", PrimitiveMesh::Capsule, torso);
    library.add("DroneShell", PrimitiveMesh::Sphere, droneShell);
    library.add("Rotor", PrimitiveMesh::Box, rotor);
}

} // namespace ls::models
