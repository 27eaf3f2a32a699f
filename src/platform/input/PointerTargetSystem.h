#pragma once
#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

class Object;
class Scene;

// Delivers pointer presses and releases on world objects by their colliders: the press goes to
// the object whose collider the main camera's ray through the pointer meets first (any layer,
// pass-through colliders too, active objects only); the release goes to the object that was
// pressed. Only enabled components that are PointerHandlers hear them. A press and a release
// within one frame (a quick tap) give both calls in that frame.
class PointerTargetSystem : public SceneSystem {
public:
    void DeliverInput(Scene& scene) override;
    void OnObjectDestroyed(Object& o) override;

    // The object whose collider lies first under a screen point, or null.
    static Object* ObjectAt(Scene& scene, Vector2 screenPoint);
    // The object of the press in progress, or null.
    Object* pressedObject() const { return _pressed; }

private:
    void Press(Scene& scene);
    void Release();
    static void Notify(Object& o, bool down);

    Object* _pressed = nullptr;
};
