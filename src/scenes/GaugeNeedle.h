#pragma once
#include "platform/scene/Component.h"

class Object;
class UIElement;

// Shows the multiplier selector's pointer on the canvas: the selector turns its pointer object
// about z, and the canvas lays rectangles out upright, so the needle's picture is drawn turned by
// the same angle about the gauge's hub, in the frame the selector moves it.
class GaugeNeedle : public Component {
public:
    void OnEnable() override;
    void Update() override;

    // Scene design.
    Object* pointer = nullptr;    // the object the selector turns
    UIElement* needle = nullptr;  // the picture turned with it
};
