#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Animator;
class Image;
class Object;
class Text;

// How a chance chest opens: it shakes while the lid gives, then stands open with its content
// springing out above it. It follows the chest's animator, whose "Open" and "Close" triggers the
// chest sets; the content shows only while the chest stands open.
class ChanceChestLook : public Component {
public:
    void Start() override;
    void Update() override;

    // Scene design.
    Animator* animator = nullptr;
    Image* chestImage = nullptr;  // the chest itself: closed, then open
    Object* content = nullptr;    // what springs out (coins or the best prize)
    std::vector<Image*> popImages;
    std::vector<Text*> popTexts;
    float popTime = 0.3f;  // seconds for the content to spring out
    float shakePixels = 9.0f;

private:
    std::vector<Vector2> _imageSizes;
    std::vector<float> _fontSizes;
    Vector2 _chestOffset{0.0f};
};
