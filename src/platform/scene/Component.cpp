/*
 * Passes a component's requests on to its object and that object's scene; the object pointer is
 * null until Object::Attach sets it, so a component's constructor must not call these.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

Transform& Component::transform() const { return _object->transform(); }
Scene& Component::scene() const { return _object->scene(); }

bool Component::isActiveAndEnabled() const { return enabled && !_destroyed && _object->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) { scene().scheduler().Start(this, std::move(routine)); }

void Component::InvokeCall(std::function<void()> call, double seconds) {
    scene().scheduler().Invoke(this, std::move(call), seconds);
}
