#pragma once
#include "platform/physics/Collider.h"

// An upright capsule around the collider's centre (a soldier's body): a cylinder along the object's
// local Y with half spheres at both ends. Its radius scales with the larger of the object's X and Z
// scales, its height with the Y scale.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // from the bottom of the lower half sphere to the top of the upper one

private:
    Vector4 Dimensions() const override { return Vector4(radius, height, 0.0f, 0.0f); }
    Vector4 ScaledSize(const Vector3& lossyScale) const override;
    std::unique_ptr<btConvexShape> CreateShape(const Vector4& scaledSize) const override;
};
