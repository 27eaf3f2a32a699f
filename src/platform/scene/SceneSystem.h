#pragma once

class Scene;

// An engine system that takes part in a scene's frame: input delivery (UI and world presses) and
// the physics step. Systems run in the order in which they were added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Frame step 1, after the pointer state of the frame is known.
    virtual void DeliverInput(Scene&) {}
    // Frame step 2.
    virtual void StepPhysics(Scene&, float /*dt*/) {}
    // An object is about to be removed from the scene.
    virtual void OnObjectDestroyed(class Object&) {}
};
