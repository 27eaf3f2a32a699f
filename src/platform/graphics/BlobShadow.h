#pragma once
#include "platform/scene/Component.h"

// A soft round shadow on the ground under its object (a soldier, a chest): it stays on the ground
// when the object jumps, and shrinks and fades with the height.
class BlobShadow : public Component {
public:
    float radius = 0.45f;
    float opacity = 0.4f;
    // World height of the ground the shadow lies on.
    float groundHeight = 0.0f;
};
