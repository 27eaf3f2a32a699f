#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

// What lies behind everything in the world: a vertical gradient from the horizon to the top of the
// screen; far objects fade into the horizon colour. A scene without one shows the horizon colour.
class SkyBackground : public Component {
public:
    Color top{0.33f, 0.62f, 0.93f, 1.0f};
    Color horizon{0.78f, 0.90f, 0.98f, 1.0f};
    // Distance from the camera at which the world has faded fully into the horizon; 0 turns fog off.
    float fogEnd = 0.0f;
    float fogStart = 0.0f;
};
