#pragma once
#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

class Object;
class Button;
class UIElement;

// Delivers pointer presses on the canvas: the topmost active raycast target under the pointer is
// hit; a release over the element that was pressed clicks the button it belongs to. UI presses do
// not stop a world press under the same point.
class UiInputSystem : public SceneSystem {
public:
    void DeliverInput(Scene& scene) override;
    void OnObjectDestroyed(Object& o) override;

    // The topmost raycast target under a screen point, or null.
    static UIElement* TopmostAt(Scene& scene, Vector2 screenPoint);
    // The button a UI element belongs to (itself or its nearest ancestor with one).
    static Button* ButtonOf(UIElement* element);
    // Whether a UI element (a raycast target) lies under the screen point.
    static bool IsPointerOverUI(Scene& scene, Vector2 screenPoint) { return TopmostAt(scene, screenPoint) != nullptr; }
    // The element of the press in progress, or null.
    UIElement* pressedElement() const { return _pressed; }

private:
    UIElement* _pressed = nullptr;
};
