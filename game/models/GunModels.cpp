// Models of gun parts that are round where boxes would not do.
#include "models/ModelParts.h"

#include <algorithm>
#include <vector>

namespace ls::models {

void addGunModels(MeshLibrary& library) {
    // A scope tube: objective bell, straight tube with the turret ring, eyepiece (cylinder volume).
    library.add("ScopeTube", PrimitiveMesh::Cylinder, [](MeshDetail d) {
        const std::vector<ProfilePoint> outline = {{0.0f, -1.0f},  {0.42f, -1.0f}, {0.44f, -0.72f}, {0.3f, -0.6f},
                                                   {0.3f, -0.12f}, {0.36f, -0.1f}, {0.36f, 0.1f},   {0.3f, 0.12f},
                                                   {0.3f, 0.45f},  {0.5f, 0.7f},   {0.5f, 1.0f},    {0.0f, 1.0f}};
        return lathe(outline, roundCuts(d, 8), 40);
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
