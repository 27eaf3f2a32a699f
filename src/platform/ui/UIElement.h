#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

// A rectangle on the UI canvas (reference size 1080 x 1920, scaled so that all of it fits the
// screen: a taller or wider screen has a taller or wider canvas; canvas pixels with the origin at
// the bottom left). The top-level elements lay out on the canvas less the screen's safe area (a
// notch at the top, a gesture bar at the bottom). Its centre stands at `anchor` of the parent's rectangle
// (the nearest ancestor that is a UI element, or the whole canvas) plus `offset`.
struct CanvasRect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};
    Vector2 center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class UIElement : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{0.0f};
    Vector2 size{100.0f, 100.0f};
    // Whether a press lands on this element (and so on the button it belongs to).
    bool raycastTarget = true;
    // How it is drawn, with everything beneath it: this many times its size about its centre, and
    // its colours times this brightness. Only the picture changes: presses and layout keep rect().
    float drawScale = 1.0f;
    float drawShade = 1.0f;
    // And turned this many degrees counter-clockwise about a point given in fractions of its
    // rectangle (the centre by default; it may lie outside, as a needle turns about its hub).
    float drawAngle = 0.0f;
    Vector2 drawPivot{0.5f, 0.5f};

    CanvasRect rect() const;
    // The canvas of a screen and its safe area (the top and bottom insets in screen pixels): its
    // size in canvas pixels, and the scale from canvas to screen pixels.
    static Vector2 CanvasSize(Vector2 screenSize, Vector2 safeArea = Vector2(0.0f));
    static float CanvasScale(Vector2 screenSize, Vector2 safeArea = Vector2(0.0f));
    // The part of the canvas that controls may use: the canvas less the safe area's insets.
    static CanvasRect SafeRect(Vector2 screenSize, Vector2 safeArea);
    static Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize, Vector2 safeArea = Vector2(0.0f));
    static Vector2 CanvasToScreen(Vector2 canvasPoint, Vector2 screenSize, Vector2 safeArea = Vector2(0.0f));
};
