#pragma once
#include "platform/physics/Collider.h"

// A box around the collider's centre, in the object's local axes (a board tile, a wall).
class BoxCollider : public Collider {
public:
    Vector3 size{1.0f};  // full edge lengths before the object's scale

private:
    Vector4 Dimensions() const override { return Vector4(size, 0.0f); }
    Vector4 ScaledSize(const Vector3& lossyScale) const override;
    std::unique_ptr<btConvexShape> CreateShape(const Vector4& scaledSize) const override;
};
