#pragma once
#include "platform/scene/Component.h"

class UIElement;

// The VICTORY or DEFEAT banner comes in with a bounce: it pops up from small, swells past its size
// and settles, in a little over half a second, every time the result shows. Only the picture
// changes: the banner's rectangle stays as laid out.
class ResultBanner : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The banner's drawn size, as a share of its own, this many seconds after it showed.
    static float Bounce(float time);

private:
    UIElement* _banner = nullptr;
    float _time = 0.0f;
};
