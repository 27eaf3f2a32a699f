/*
 * Turns pointer presses and releases into button clicks. DeliverInput remembers the element hit by
 * the press until the release, and OnObjectDestroyed forgets it if its object goes first, so no
 * dangling pointer is read.
 */
#include "platform/ui/UiInputSystem.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIElement.h"

UIElement* UiInputSystem::TopmostAt(Scene& scene, Vector2 screenPoint) {
    const Vector2 p = UIElement::ScreenToCanvas(screenPoint, scene.screenSize(), scene.safeArea());
    UIElement* best = nullptr;
    std::vector<int> bestPath;
    for (UIElement* e : scene.FindAll<UIElement>()) {
        if (!e->raycastTarget || !e->isActiveAndEnabled() || !e->rect().Contains(p)) continue;
        std::vector<int> path = scene.HierarchyPath(e->gameObject());
        // Paths compare number by number: [0, 2] beats [0, 1], and a child [0, 1, 0] beats its
        // parent [0, 1].
        if (!best || path >= bestPath) {
            best = e;
            bestPath = std::move(path);
        }
    }
    return best;
}

Button* UiInputSystem::ButtonOf(UIElement* element) {
    if (!element) return nullptr;
    return element->gameObject().GetComponentInParent<Button>();
}

void UiInputSystem::DeliverInput(Scene& scene) {
    const PointerState& ptr = scene.input().pointer();
    if (ptr.pressed) _pressed = TopmostAt(scene, scene.input().pressPosition());
    if (ptr.released) {
        UIElement* under = TopmostAt(scene, ptr.position);
        Button* pressedButton = ButtonOf(_pressed);
        // Buttons are compared, not elements, so pressing a button's icon and releasing on its
        // frame still clicks.
        if (pressedButton && pressedButton == ButtonOf(under) && pressedButton->isActiveAndEnabled())
            pressedButton->Click();
        _pressed = nullptr;
    }
}

void UiInputSystem::OnObjectDestroyed(Object& o) {
    if (_pressed && &_pressed->gameObject() == &o) _pressed = nullptr;
}
