#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Image;
class Object;

// A soldier's health and the bar drawn over it: a health fill, and behind it a second fill that
// follows it with a lag, so that a blow shows as a shrinking strip. The bar is hidden on the
// board, shown when the fight starts, and gone once a fallen soldier's lagging fill has drained.
// It keeps a fixed tilt towards the camera whichever way its soldier turns.
class HealthBar : public Component {
public:
    static constexpr float kTiltDegrees = 50.0f;

    void Awake() override;
    void Update() override;

    // A soldier set to a level: full health, both fills full, the bar hidden.
    void Init(float maxValue);
    // The same, with the bar placed at the model's anchor (the only time the bar is placed).
    void Init(float maxValue, Vector3 healthBarPosition);
    // Takes value off the health, never below 0; true when the health has reached 0.
    bool Damage(float value);

    // At the start of a fight every bar shows.
    void ShowHealthBar();
    void HideHealthBar();
    bool isShown() const;

    float currentValue() const { return _currentValue; }
    float maxValue() const { return _maxValue; }
    float delaySpeed() const { return _delaySpeed; }

    // Scene design.
    Image* healthBarValue = nullptr;           // the health fill: current / maximum
    Image* healthBarValueDelayMode = nullptr;  // the lagging fill behind it
    Object* healthBarObject = nullptr;         // the visible bar, shown and hidden as a whole

private:
    void ShowDelayValue();

    Transform* _transform = nullptr;
    float _maxValue = 0.0f;
    float _currentValue = 0.0f;
    float _delaySpeed = 0.0f;
};
