#include <ls/Math.h>

#include <cmath>

namespace ls {
namespace {
constexpr float kDeg = 57.29577951308232f;

float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
} // namespace

Quat eulerToQuat(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x / kDeg, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y / kDeg, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z / kDeg, Vec3(0, 0, 1));
    return qy * qx * qz; // z first, then x, then y
}

Vec3 quatToEuler(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; M = Ry * Rx * Rz.
    const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
    const float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Near x = ±90 degrees, y and z turn about the same axis, so the other branch gives the whole
    // turn to y.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        const float m00 = m[0][0], m20 = m[0][2];
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {wrap360(x * kDeg), wrap360(y * kDeg), wrap360(z * kDeg)};
}

// The result lies in (-180, 180]: from 350 to 10, -340 becomes 20.
float deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

} // namespace ls
