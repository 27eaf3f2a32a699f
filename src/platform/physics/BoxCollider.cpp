#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace {
// Bullet keeps a rounding margin inside a box; a flat tile thinner than twice the usual margin
// would turn inside out, so the margin never exceeds half the thinnest extent.
constexpr float kDefaultMargin = 0.04f;
constexpr float kSmallestHalfExtent = 1e-4f;
}  // namespace

Vector4 BoxCollider::ScaledSize(const Vector3& lossyScale) const {
    const Vector3 half = glm::abs(size * lossyScale) * 0.5f;
    return Vector4(std::max(half.x, kSmallestHalfExtent), std::max(half.y, kSmallestHalfExtent),
                   std::max(half.z, kSmallestHalfExtent), 0.0f);
}

std::unique_ptr<btConvexShape> BoxCollider::CreateShape(const Vector4& scaledSize) const {
    auto box = std::make_unique<btBoxShape>(btVector3(scaledSize.x, scaledSize.y, scaledSize.z));
    const float thinnest = std::min({scaledSize.x, scaledSize.y, scaledSize.z});
    box->setMargin(std::min(kDefaultMargin, thinnest * 0.5f));
    return box;
}
