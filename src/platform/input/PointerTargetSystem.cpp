/*
 * Turns the frame's pointer edges into calls on the object under the pointer. A press casts a ray
 * through the main camera into the physics world and remembers the object it hits; the release
 * goes to that remembered object without a new ray.
 */
#include "platform/input/PointerTargetSystem.h"

#include <vector>

#include "platform/input/PointerHandler.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

Object* PointerTargetSystem::ObjectAt(Scene& scene, Vector2 screenPoint) {
    Camera* camera = Camera::main(scene);
    PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
    if (!camera || !world) return nullptr;
    RaycastHit hit;
    if (!world->Raycast(camera->ScreenPointToRay(screenPoint), camera->farClipPlane, Layers::kAll, &hit))
        return nullptr;
    return hit.object;
}

void PointerTargetSystem::DeliverInput(Scene& scene) {
    const PointerState& pointer = scene.input().pointer();
    if (pointer.pressed && pointer.released && pointer.held) {
        // The earlier press ended and a new one began before this frame: the end comes first.
        Release();
        Press(scene);
        return;
    }
    // A tap sets both flags, so the press goes first: it gives Release an object to tell.
    if (pointer.pressed) Press(scene);
    if (pointer.released) Release();
}

void PointerTargetSystem::Press(Scene& scene) {
    // The press position is used, since the pointer may have moved on before the frame began. A
    // miss stores null, and the release then tells nobody.
    _pressed = ObjectAt(scene, scene.input().pressPosition());
    if (_pressed) Notify(*_pressed, true);
}

void PointerTargetSystem::Release() {
    // Forgotten before the handlers run, so pressedObject is already null inside OnPointerUp.
    Object* pressed = _pressed;
    _pressed = nullptr;
    if (pressed) Notify(*pressed, false);
}

void PointerTargetSystem::Notify(Object& o, bool down) {
    // An object switched off since its press hears no release.
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    // A handler may add components to its own object; those hear from the next press on.
    std::vector<Component*> listeners;
    for (const auto& c : o.components()) listeners.push_back(c.get());
    for (Component* c : listeners) {
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (!handler || !c->isActiveAndEnabled()) continue;
        if (down)
            handler->OnPointerDown();
        else
            handler->OnPointerUp();
    }
}

void PointerTargetSystem::OnObjectDestroyed(Object& o) {
    // The pointer does not own the object; left in place, it would dangle until the release.
    if (_pressed == &o) _pressed = nullptr;
}
