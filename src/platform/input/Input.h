#pragma once
#include <vector>

#include "platform/scene/Math.h"

// The primary pointer (mouse button or first finger) as the game sees it in one frame.
struct PointerState {
    bool pressed = false;   // went down in this frame
    bool released = false;  // went up in this frame
    bool held = false;      // down at the end of the frame's input
    Vector2 position{0.0f}; // screen pixels, origin at the bottom left, y up
};

// Collects the pointer events that arrive between frames (from the window, or from a scenario) and
// folds them into the state of the next frame. A press and a release between two frames (a quick
// tap) give a frame in which both are seen.
class Input {
public:
    void PushPress(Vector2 position);
    void PushMove(Vector2 position);
    void PushRelease(Vector2 position);
    void PushRelease();

    // Frame step 1: the queued events become this frame's state.
    void BeginFrame();

    const PointerState& pointer() const { return _state; }
    bool GetMouseButtonDown() const { return _state.pressed; }
    bool GetMouseButtonUp() const { return _state.released; }
    bool GetMouseButton() const { return _state.held; }
    Vector2 mousePosition() const { return _state.position; }
    // The position at which the pointer went down this frame (a press may move before the frame).
    Vector2 pressPosition() const { return _pressPosition; }
    bool isDown() const { return _down; }

private:
    struct PendingEvent {
        enum Kind { Press, Move, Release } kind;
        Vector2 position;
    };
    std::vector<PendingEvent> _queue;
    PointerState _state;
    Vector2 _position{0.0f};
    Vector2 _pressPosition{0.0f};
    bool _down = false;
};
