#include "platform/ui/UIElement.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

float UIElement::CanvasScale(Vector2 screenSize) { return screenSize.x / kReferenceWidth; }

Vector2 UIElement::CanvasSize(Vector2 screenSize) {
    const float s = CanvasScale(screenSize);
    return s > 0 ? Vector2(kReferenceWidth, screenSize.y / s) : Vector2(kReferenceWidth, kReferenceHeight);
}

Vector2 UIElement::ScreenToCanvas(Vector2 p, Vector2 screenSize) {
    const float s = CanvasScale(screenSize);
    return s > 0 ? p / s : p;
}

Vector2 UIElement::CanvasToScreen(Vector2 p, Vector2 screenSize) { return p * CanvasScale(screenSize); }

CanvasRect UIElement::rect() const {
    CanvasRect parentRect{Vector2(0.0f), CanvasSize(scene().screenSize())};
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* e = t->gameObject().GetComponent<UIElement>()) {
            parentRect = e->rect();
            break;
        }
    }
    const Vector2 c = parentRect.min + anchor * parentRect.size + offset;
    return CanvasRect{c - size * 0.5f, size};
}
