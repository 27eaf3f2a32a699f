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

    // The gradient by the height of the view direction (the y of its unit vector): the horizon
    // colour up to kGradientFrom, the top colour from kGradientTo.
    static constexpr float kGradientFrom = -0.02f;
    static constexpr float kGradientTo = 0.55f;
    // Whether any part of a view looks higher than kGradientFrom, so that more of the sky shows
    // than its horizon colour. inverseViewProj takes clip space back to the world. A camera looking
    // down over the battlefield sees none of it: the frame's horizon-coloured background is then
    // the whole sky.
    static bool ShowsAboveHorizon(const glm::mat4& inverseViewProj, const Vector3& cameraPos);
};
