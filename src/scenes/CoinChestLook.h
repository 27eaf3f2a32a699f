#pragma once
#include "platform/scene/Component.h"

// The coin chest's flight: it bobs up and down and rocks a little as it drifts, so that it reads
// as something alive to tap rather than scenery. Only the model moves; the chest's path and its
// collider stay where the rules put them.
class CoinChestLook : public Component {
public:
    void Update() override;

    float bobHeight = 0.25f;    // world units above and below the path
    float bobPeriod = 1.6f;     // seconds for one bob
    float rockDegrees = 10.0f;  // the sway either way
};
