#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Animator;
class UIElement;

// Shows an icon's animation state on the canvas: while its animator is in `state` the icon shakes
// from side to side and swells, dying away over the state's length; otherwise it rests.
class IconShake : public Component {
public:
    void Update() override;

    // Scene design.
    Animator* animator = nullptr;
    UIElement* icon = nullptr;
    std::string state;
    Vector2 restSize{0.0f};
    float amplitude = 24.0f;

private:
    bool _resting = true;
};
