#pragma once
#include "platform/scene/Component.h"

// Gives the button on its object the click sound.
class ButtonSound : public Component {
public:
    void Start() override;
};
