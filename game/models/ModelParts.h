#pragma once
// Shared pieces of the model recipes: each recipe file adds its models to the library.
#include <ls/Meshes.h>

#include <cmath>

namespace ls::models {

void addTargetModels(MeshLibrary& library);
void addPropModels(MeshLibrary& library);
void addGunModels(MeshLibrary& library);

inline constexpr float kPi = 3.14159265358979f;

// Cuts round a model at a detail, at least `least`.
inline int roundCuts(MeshDetail detail, int least = 6) { return std::max(tessellation(detail).segments, least); }
inline int ringCuts(MeshDetail detail, int least = 4) { return std::max(tessellation(detail).rings, least); }

// A smooth, repeatable bump field on the unit sphere (about -1 .. 1), for rocks and lumps.
float lumps(Vec3 direction, float frequency, unsigned seed);

// Sets every vertex's texture coordinates to one point (a part coloured by its vertices only,
// such as a stem, picks a plain patch of its texture this way).
void pinTexture(MeshData& mesh, Vec2 uv);

Mat4 placed(Vec3 at, Vec3 scale = Vec3(1), Vec3 eulerDegrees = Vec3(0));

} // namespace ls::models
