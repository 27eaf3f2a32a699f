#pragma once
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class PhysicsWorld;
class Rigidbody;
class btConvexShape;
struct ColliderProxy;

// The shape of an object for ray casts and for the bodies that walk into it. A solid collider stops
// walking bodies; a pass-through one (a trigger) is still hit by rays but stops nothing, and a
// soldier's collider switches between the two during a fight. A collider moves with the Rigidbody on
// its object or on the nearest parent; without one it stands still unless code moves its transform.
// Colliders of inactive objects, and disabled colliders, take no part in anything.
class Collider : public Component {
public:
    ~Collider() override;
    void Awake() override;
    void OnDestroy() override;

    // The body this collider moves with, or null for a standing collider.
    Rigidbody* attachedRigidbody() const;

    int layer = 0;           // 0 to 31; see Layers
    bool isTrigger = false;  // pass-through: rays hit it, bodies do not stop at it
    Vector3 center{0.0f};    // the shape's centre in the object's local space

private:
    friend class PhysicsWorld;
    // The settings of its shape as the scene design or code left them, before any scale (a box's
    // edges, a capsule's radius and height): while they and the transform's world pose stay the
    // same, so does everything the world keeps of the collider.
    virtual Vector4 Dimensions() const = 0;
    // The shape's extents under a world scale; the world rebuilds its shape only when they change.
    virtual Vector4 ScaledSize(const Vector3& lossyScale) const = 0;
    virtual std::unique_ptr<btConvexShape> CreateShape(const Vector4& scaledSize) const = 0;

    PhysicsWorld* _world = nullptr;
};
