#pragma once

// A component that wants to know when the player presses on its object's collider in the world.
// It gets OnPointerDown when the pointer goes down over the collider (nearest to the camera, on any
// layer), and OnPointerUp when that press ends, wherever the pointer is by then.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
};
