#pragma once
// Many rays from one point at once: the shapes are visited nearest first, each over the rays of
// its angular extent only, and each ray asks Box2D's own shape test only of the shapes that can
// still be nearer than its closest hit so far. Results are those of one world ray cast per ray.
#include "physics2d/RayRules2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace ls::physics2d_detail {

struct FanShape {
    const b2Fixture* fixture = nullptr;
    int slot = 0;
    ColliderId2D id = kNoCollider2D;
    uint64_t userData = 0;
};

// Storage a sweep reuses from one fan to the next (a light sweeps every frame).
struct FanScratch;
struct FanScratchDeleter {
    void operator()(FanScratch* s) const;
};
using FanScratchPtr = std::unique_ptr<FanScratch, FanScratchDeleter>;
FanScratchPtr makeFanScratch();

// Rays from p1 to p2[k] where valid[k] (length: the common ray length). Fills out[k] with the
// closest hit among shapes (the only candidates: every fixture a ray can reach). False, with
// out untouched, when the rays are too few or turn round more than twice (not worth a sweep).
// shapeTests counts the Box2D shape tests made.
bool sweepFan(const b2Vec2& p1, std::span<const b2Vec2> p2, std::span<const uint8_t> valid, float length, std::span<const FanShape> shapes,
              std::span<std::optional<RayHit2D>> out, long& shapeTests, FanScratch& scratch);

} // namespace ls::physics2d_detail
