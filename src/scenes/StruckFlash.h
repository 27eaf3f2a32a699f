#pragma once
#include "platform/scene/Component.h"

class HealthBar;
class ModelOverlay;

// The moment of white on a soldier's model when a blow or an arrow lands: it watches the health on
// the soldier's bar and lights the model's overlay at every drop, fading in a tenth of a second. It
// changes nothing of the fight.
class StruckFlash : public Component {
public:
    static constexpr float kLife = 0.12f;

    void OnEnable() override;
    void Update() override;

    // Scene design: the soldier's bar, and the overlay of this level's model.
    HealthBar* bar = nullptr;
    ModelOverlay* overlay = nullptr;

private:
    float _lastHealth = -1.0f;
    bool _flashing = false;
    float _age = 0.0f;
};
