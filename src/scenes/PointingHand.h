#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Image;

// A tutorial hand over a button that taps it as a finger would: it comes down onto the button,
// presses (a small squeeze, and a ring that spreads from the fingertip), lifts off and waits,
// over and over. Every showing starts with a fresh tap.
class PointingHand : public Component {
public:
    static constexpr float kPeriod = 1.1f;  // seconds from one tap to the next

    void Awake() override;
    void Update() override;
    void OnEnable() override;

    // Places the hand and its ring for a moment of the tap (what Update does with the time shown).
    void Pose(float time);

    // Scene design: the hand's picture, resting with its fingertip on the button; the ring around
    // the fingertip (may be null); and how far, in canvas pixels, the finger lifts off.
    Image* hand = nullptr;
    Image* ring = nullptr;
    Vector2 lift{26.0f, -30.0f};

private:
    Vector2 _restOffset{0.0f};
    Vector2 _restSize{0.0f};
    Vector2 _ringSize{0.0f};
    float _time = 0.0f;
};
