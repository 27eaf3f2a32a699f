/*
 * Ties a collider's life to the scene's physics world, which it joins in Awake and leaves in
 * OnDestroy or the destructor.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

Collider::~Collider() {
    // Unregister clears _world, so leaving in OnDestroy makes this a no-op.
    if (_world) _world->Unregister(this);
}

void Collider::Awake() {
    if (!_world) PhysicsWorld::Of(scene()).Register(this);
}

void Collider::OnDestroy() {
    if (_world) _world->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }
