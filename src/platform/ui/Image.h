#pragma once
#include <string>

#include "platform/ui/UIElement.h"

// A picture (a named sprite, or a plain colour) on the canvas, optionally drawn only in part.
class Image : public UIElement {
public:
    enum class ImageType { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // a sprite name the scene design supplies; empty draws the colour
    Color color{1.0f};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0 to 1: how much of a filled image is drawn.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float v);

private:
    float _fillAmount = 1.0f;
};
