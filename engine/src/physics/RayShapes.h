#pragma once
// Exact ray tests against the primitives, in the shape's own frame (centred, axis-aligned, scale
// baked in). Double precision throughout: grazing rays and far origins keep their digits.
#include "physics/ColliderShape.h"

#include <glm/vec3.hpp>

namespace ls {

struct LocalRayHit {
    double t = 0;         // along the unit direction
    glm::dvec3 normal{0}; // outward, unit, shape frame
};

// `d` must be unit length. A hit needs 0 <= t <= tMax. A ray whose origin is strictly inside the
// shape reports no hit; one starting on the surface and entering hits at t = 0.
bool rayBox(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& half, double tMax, LocalRayHit& hit);
bool raySphere(const glm::dvec3& o, const glm::dvec3& d, double radius, double tMax, LocalRayHit& hit);
// Capsule: the points within `radius` of the segment from -halfLength to +halfLength on `axis`.
bool rayCapsule(const glm::dvec3& o, const glm::dvec3& d, int axis, double radius, double halfLength, double tMax, LocalRayHit& hit);
// Finite cylinder with flat caps at +-halfHeight on `axis`.
bool rayCylinder(const glm::dvec3& o, const glm::dvec3& d, int axis, double radius, double halfHeight, double tMax, LocalRayHit& hit);

bool rayShape(const ColliderShape& shape, const glm::dvec3& o, const glm::dvec3& d, double tMax, LocalRayHit& hit);

} // namespace ls
