#pragma once
// The engine's vector and rotation types. The world is left-handed: +X right, +Y up, +Z forward.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;

namespace Math {
inline constexpr float kPi = glm::pi<float>();
inline constexpr float kTwoPi = glm::two_pi<float>();

// Euler angles in degrees, applied Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);
// The rotation that turns +Z onto dir, with up as near to +Y of the result as it can be.
Quaternion LookRotation(const Vector3& dir, const Vector3& up = Vector3(0, 1, 0));
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// A value let go at `from` this many seconds ago, springing towards `to`: it swings past it and
// settles, its swing dying away at `damping` per second while it turns at `frequency` radians a second.
float DampedSpring(float from, float to, float damping, float frequency, float time);
}  // namespace Math
