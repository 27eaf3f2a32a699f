/*
 * Turns the capsule's settings and the object's scale into a Bullet shape, with ScaledSize passing
 * radius and cylinder length to CreateShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSmallestRadius = 1e-4f;
}

Vector4 CapsuleCollider::ScaledSize(const Vector3& lossyScale) const {
    const float r =
        std::max(std::abs(radius) * std::max(std::abs(lossyScale.x), std::abs(lossyScale.z)), kSmallestRadius);
    const float h = std::abs(height * lossyScale.y);
    // A capsule shorter than its two half spheres is a ball.
    const float cylinder = std::max(0.0f, h - 2.0f * r);
    return Vector4(r, cylinder, 0.0f, 0.0f);
}

std::unique_ptr<btConvexShape> CapsuleCollider::CreateShape(const Vector4& scaledSize) const {
    // Bullet's capsule height leaves out the half spheres: radius 0.5 and height 2 at scale 1 give
    // a cylinder of 1.
    return std::make_unique<btCapsuleShape>(scaledSize.x, scaledSize.y);
}
