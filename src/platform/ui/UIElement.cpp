#include "platform/ui/UIElement.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

// The canvas's reference is the screen the scene's safe area is judged by.
static_assert(UIElement::kReferenceWidth == Scene::kReferenceWidth &&
              UIElement::kReferenceHeight == Scene::kReferenceHeight);

float UIElement::CanvasScale(Vector2 screenSize, Vector2 safeArea) {
    // The whole reference canvas always fits within the safe area: a tall phone gets a taller
    // canvas, a tablet or a wide window a wider one, and no control leaves the screen or reaches
    // under a notch. A short screen with insets (a tablet with a status bar) draws the canvas a
    // little smaller, so that everything laid out for the reference height still fits between them.
    const Vector2 insets = Scene::SafeInsets(screenSize, safeArea);
    return std::min(screenSize.x / kReferenceWidth, (screenSize.y - insets.x - insets.y) / kReferenceHeight);
}

Vector2 UIElement::CanvasSize(Vector2 screenSize, Vector2 safeArea) {
    const float s = CanvasScale(screenSize, safeArea);
    return s > 0 ? screenSize / s : Vector2(kReferenceWidth, kReferenceHeight);
}

CanvasRect UIElement::SafeRect(Vector2 screenSize, Vector2 safeArea) {
    const Vector2 canvas = CanvasSize(screenSize, safeArea);
    const float s = CanvasScale(screenSize, safeArea);
    const Vector2 insets = s > 0 ? Scene::SafeInsets(screenSize, safeArea) / s : Vector2(0.0f);
    return CanvasRect{Vector2(0.0f, insets.y), Vector2(canvas.x, canvas.y - insets.x - insets.y)};
}

Vector2 UIElement::ScreenToCanvas(Vector2 p, Vector2 screenSize, Vector2 safeArea) {
    const float s = CanvasScale(screenSize, safeArea);
    return s > 0 ? p / s : p;
}

Vector2 UIElement::CanvasToScreen(Vector2 p, Vector2 screenSize, Vector2 safeArea) {
    return p * CanvasScale(screenSize, safeArea);
}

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
