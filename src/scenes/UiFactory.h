#pragma once
#include <string>

#include "platform/scene/Math.h"

class Object;
class Scene;
class Image;
class Text;
class Button;

// Small builders the scene design uses to lay out the canvas (canvas pixels, 1080 wide).
class UiFactory {
public:
    // The side of a shade or background that covers the whole screen: past every edge of any
    // screen shape, however tall or wide its canvas.
    static constexpr float kWholeScreen = 8000.0f;

    struct Placement {
        Vector2 anchor{0.5f, 0.5f};
        Vector2 offset{0.0f};
        Vector2 size{100.0f, 100.0f};
    };

    // An object that only groups others (no rectangle of its own: children lay out on the parent).
    static Object* Group(Scene& scene, const std::string& name, Object* parent);
    static Image* Panel(Scene& scene, const std::string& name, Object* parent, const Placement& at, Color color,
                        bool raycastTarget = false);
    static Text* Label(Scene& scene, const std::string& name, Object* parent, const Placement& at,
                       const std::string& text, float fontSize, Color color = Color(1.0f));
    // A message over the whole screen, hidden: a shade that takes every touch, so that nothing beneath
    // it (soldiers, controls) is touched while it is up, and a card in the middle (returned in card).
    static Object* Overlay(Scene& scene, const std::string& name, const std::string& cardName, Vector2 cardSize,
                           Object* canvas, Image** card);
    // An image with a button; it clicks the given callback through its click event.
    static Button* MakeButton(Scene& scene, const std::string& name, Object* parent, const Placement& at, Color color,
                              const std::string& sprite = "", bool clickSound = true);
};
