#include "scenes/GaugeNeedle.h"

#include <cmath>

#include "platform/scene/Object.h"
#include "platform/ui/UIElement.h"

// The pointer has been swinging while the panel was hidden: the tip takes its place in the very
// frame the panel shows.
void GaugeNeedle::OnEnable() { Update(); }

void GaugeNeedle::Update() {
    if (!pointer || !tip) return;
    float degrees = pointer->transform().localEulerAngles().z;
    if (degrees > 180.0f) degrees -= 360.0f;
    const float r = degrees * 3.14159265f / 180.0f;
    // A positive angle leans to the left, as the sections are laid out.
    tip->offset = Vector2(-std::sin(r) * radius, std::cos(r) * radius);
}
