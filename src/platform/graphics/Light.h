#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

// The sun of a scene: light that falls along its object's forward direction, and the ambient light
// that fills the shadowed sides (sky colour from above, ground colour from below). The renderer uses
// the first active one; a scene without one is lit from above and behind the camera.
class Light : public Component {
public:
    Color color{1.0f, 0.97f, 0.90f, 1.0f};
    float intensity = 1.0f;
    Color ambientSky{0.58f, 0.64f, 0.76f, 1.0f};
    Color ambientGround{0.36f, 0.33f, 0.30f, 1.0f};
};
