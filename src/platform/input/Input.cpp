/*
 * Queues pointer events as they arrive and replays them in order once a frame, so the state that
 * the game reads holds still between two calls of BeginFrame.
 */
#include "platform/input/Input.h"

void Input::PushPress(Vector2 position) { _queue.push_back({PendingEvent::Press, position}); }
void Input::PushMove(Vector2 position) { _queue.push_back({PendingEvent::Move, position}); }
void Input::PushRelease(Vector2 position) { _queue.push_back({PendingEvent::Release, position}); }
// With no position given, the release happens at the last queued event, or where the pointer
// already was.
void Input::PushRelease() { _queue.push_back({PendingEvent::Release, _queue.empty() ? _position : _queue.back().position}); }

void Input::BeginFrame() {
    _state.pressed = false;
    _state.released = false;
    for (const PendingEvent& e : _queue) {
        _position = e.position;
        switch (e.kind) {
            case PendingEvent::Press:
                // A press while already down gives no second edge and leaves the press position
                // alone.
                if (!_down) {
                    _down = true;
                    _state.pressed = true;
                    _pressPosition = e.position;
                }
                break;
            case PendingEvent::Release:
                if (_down) {
                    _down = false;
                    _state.released = true;
                }
                break;
            case PendingEvent::Move:
                break;
        }
    }
    _queue.clear();
    // Taken after the whole queue: a tap leaves it false with both edges set, a release followed
    // by a new press leaves all three true.
    _state.held = _down;
    _state.position = _position;
}
