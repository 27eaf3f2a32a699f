#include "platform/ui/UIElement.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

float UIElement::CanvasScale(Vector2 screenSize) {
    // The whole reference canvas always fits: a tall phone gets a taller canvas, a tablet or a wide
    // window a wider one, and no control leaves the screen.
    return std::min(screenSize.x / kReferenceWidth, screenSize.y / kReferenceHeight);
}

Vector2 UIElement::CanvasSize(Vector2 screenSize) {
    const float s = CanvasScale(screenSize);
    return s > 0 ? screenSize / s : Vector2(kReferenceWidth, kReferenceHeight);
}

CanvasRect UIElement::SafeRect(Vector2 screenSize, Vector2 safeArea) {
    const Vector2 canvas = CanvasSize(screenSize);
    const float s = CanvasScale(screenSize);
    const float top = s > 0 ? std::max(0.0f, safeArea.x) / s : 0.0f;
    const float bottom = s > 0 ? std::max(0.0f, safeArea.y) / s : 0.0f;
    // Insets that would leave less than the reference height are a damaged setting, not a phone.
    if (canvas.y - top - bottom < kReferenceHeight * 0.5f) return CanvasRect{Vector2(0.0f), canvas};
    return CanvasRect{Vector2(0.0f, bottom), Vector2(canvas.x, canvas.y - top - bottom)};
}

Vector2 UIElement::ScreenToCanvas(Vector2 p, Vector2 screenSize) {
    const float s = CanvasScale(screenSize);
    return s > 0 ? p / s : p;
}

Vector2 UIElement::CanvasToScreen(Vector2 p, Vector2 screenSize) { return p * CanvasScale(screenSize); }

CanvasRect UIElement::rect() const {
    CanvasRect parentRect = SafeRect(scene().screenSize(), scene().safeArea());
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* e = t->gameObject().GetComponent<UIElement>()) {
            parentRect = e->rect();
            break;
        }
    }
    const Vector2 c = parentRect.min + anchor * parentRect.size + offset;
    return CanvasRect{c - size * 0.5f, size};
}
