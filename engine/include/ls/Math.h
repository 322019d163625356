#pragma once
// Math types of the engine: glm vectors and quaternions, y up, z forward, angles in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ls {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
};

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of eulerToQuat.
Vec3 quatToEuler(const Quat& q);
// Signed shortest difference to - from, in (-180, 180].
float deltaAngle(float from, float to);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

} // namespace ls
