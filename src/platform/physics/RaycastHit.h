#pragma once
#include "platform/scene/Math.h"

class Collider;
class Object;
class Rigidbody;
class Transform;

// What a ray cast met first: the collider, the object that carries it, the body it moves with (if
// any), the point on its surface, the surface normal there and the distance from the ray's origin.
struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    Transform* transform = nullptr;  // the transform of `object`
    Rigidbody* rigidbody = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};
