#pragma once
#include "platform/scene/Component.h"

class Object;
class UIElement;

// Shows the multiplier selector's pointer on the canvas: the selector turns its pointer object
// about z, and the canvas draws rectangles upright, so the needle's tip is carried round the arc
// instead.
class GaugeNeedle : public Component {
public:
    void OnEnable() override;
    void Update() override;

    // Scene design.
    Object* pointer = nullptr;  // the object the selector turns
    UIElement* tip = nullptr;   // the piece that travels round the arc
    float radius = 200.0f;
};
