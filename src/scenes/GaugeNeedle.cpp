#include "scenes/GaugeNeedle.h"

#include "platform/scene/Object.h"
#include "platform/ui/UIElement.h"

// The pointer has been swinging while the panel was hidden: the needle takes its place in the
// very frame the panel shows.
void GaugeNeedle::OnEnable() { Update(); }

void GaugeNeedle::Update() {
    if (!pointer || !needle) return;
    float degrees = pointer->transform().localEulerAngles().z;
    if (degrees > 180.0f) degrees -= 360.0f;
    // A positive angle leans to the left, as the sections are laid out: counter-clockwise.
    needle->drawAngle = degrees;
}
