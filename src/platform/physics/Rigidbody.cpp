#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

Rigidbody::~Rigidbody() {
    if (_world) _world->Unregister(this);
}

void Rigidbody::Awake() {
    if (!_world) PhysicsWorld::Of(scene()).Register(this);
}

void Rigidbody::OnDestroy() {
    if (_world) _world->Unregister(this);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::SetPosition(const Vector3& p) {
    // Before its creation call the body belongs to no world yet: there is nothing to stop at.
    if (!_world) {
        transform().SetPosition(position() + FreeAxes(p - position()));
        return;
    }
    _world->WalkBody(*this, p);
}

void Rigidbody::MovePosition(const Vector3& p) {
    _pendingMove = p;
    _hasPendingMove = true;
}
