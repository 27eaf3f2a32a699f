/*
 * Converts between Euler angles, directions and quaternions, and moves values towards a target.
 * Euler and EulerAngles must keep the same Y * X * Z order, since the second reads its angles from
 * the matrix entries which that order produces.
 */
#include "platform/scene/Math.h"

#include <algorithm>
#include <cmath>

namespace Math {

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler() for the Y·X·Z order.
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same
        // axis, so z is set to 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vector3 d = glm::degrees(Vector3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings -90 to 270; the next check catches a tiny negative angle that rounds to 360 when
        // 360 is added.
        if (d[i] < 0) d[i] += 360.0f;
        if (d[i] >= 360.0f) d[i] -= 360.0f;
    }
    return d;
}

Quaternion LookRotation(const Vector3& dir, const Vector3& up) {
    if (glm::length(dir) < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(dir);
    Vector3 r = glm::cross(up, f);
    // With dir along up the cross product vanishes, so +Z stands in for up, and +X becomes the
    // right side if dir lies along Z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}
float DampedSpring(float from, float to, float damping, float frequency, float time) {
    // From 1 to 0 with damping 2 and frequency pi, one second gives -0.135, past the target.
    return to + (from - to) * std::exp(-damping * time) * std::cos(frequency * time);
}

}  // namespace Math
