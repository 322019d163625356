#pragma once
// What one 2D ray cast means, shared by the single ray and the fan so both give the same
// numbers: the segment Box2D is handed, which of two hits wins, and the hit record.
#include <ls/PhysicsWorld2D.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ls::physics2d_detail {

// Longest ray handed to Box2D.
inline constexpr float kMaxRayLength = 1e7f;

// The segment from origin along the normalised dir; false when there is none (zero or
// non-finite direction, non-positive length, or an end that rounds onto the start: Box2D asserts
// on zero-length rays).
// The start and length the rays of one origin share; false when they have none.
inline bool rayStart(Vec2 origin, float maxDistance, b2Vec2& p1, float& length) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !(maxDistance > 0)) return false;
    p1 = b2Vec2(origin.x, origin.y);
    length = std::min(maxDistance, kMaxRayLength);
    return true;
}

// The end of the ray from p1 along the normalised dir.
inline bool rayEnd(const b2Vec2& p1, Vec2 dir, float length, b2Vec2& p2) {
    const float n = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (!(n > 0) || !std::isfinite(n)) return false; // also catches non-finite components
    const float inverse = 1.0f / n;
    p2 = b2Vec2(p1.x + length * (dir.x * inverse), p1.y + length * (dir.y * inverse));
    return p2.x != p1.x || p2.y != p1.y;
}

inline bool segmentFor(Vec2 origin, Vec2 dir, float maxDistance, b2Vec2& p1, b2Vec2& p2, float& length) {
    return rayStart(origin, maxDistance, p1, length) && rayEnd(p1, dir, length, p2);
}

// The closest hit wins; at the same fraction the lower slot (the collider added first).
inline bool better(float fraction, int slot, float bestFraction, int bestSlot) {
    return fraction < bestFraction || (fraction == bestFraction && slot < bestSlot);
}

// What a closest-hit callback hands back to Box2D: a little past the best fraction, so shapes
// at exactly the best fraction still reach the callback (a circle's own clip test multiplies
// where its fraction divides), and never 0, which would end the cast (a ray starting on a
// circle reports fraction -0).
inline float clipAfter(float bestFraction) { return std::clamp(bestFraction * (1.0f + 1e-5f), std::numeric_limits<float>::min(), 1.0f); }

inline RayHit2D makeHit(ColliderId2D id, uint64_t userData, const b2Vec2& p1, const b2Vec2& p2, float length, float fraction,
                        const b2Vec2& normal) {
    RayHit2D h;
    h.collider = id;
    h.userData = userData;
    h.fraction = std::max(fraction, 0.0f); // drops the sign of -0
    h.distance = h.fraction * length;
    h.point = Vec2(p1.x + h.fraction * (p2.x - p1.x), p1.y + h.fraction * (p2.y - p1.y));
    h.normal = Vec2(normal.x, normal.y);
    return h;
}

} // namespace ls::physics2d_detail
