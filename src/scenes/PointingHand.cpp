/*
 * Plays a looping tap by computing the picture's offset and size from a clock that wraps every
 * period. Awake stores the designed layout once, and each pose is derived from that copy, so
 * nothing drifts. OnEnable and Update both go through Pose, which keeps no state of its own.
 */
#include "scenes/PointingHand.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace {
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void PointingHand::Awake() {
    if (hand) {
        _restOffset = hand->offset;
        _restSize = hand->size;
    }
    if (ring) _ringSize = ring->size;
}

void PointingHand::OnEnable() {
    _time = 0.0f;
    Pose(0.0f);
}

void PointingHand::Update() {
    _time += scene().deltaTime();
    // Subtracting keeps the overshoot, so the rhythm doesn't slip: 1.12 becomes 0.02.
    if (_time >= kPeriod) _time -= kPeriod;
    Pose(_time);
}

void PointingHand::Pose(float time) {
    // Down onto the button, a short press, back up, then a wait in the air.
    constexpr float kDown = 0.30f, kPress = 0.45f, kUp = 0.75f;
    float away = 1.0f;
    float squeeze = 1.0f;
    if (time < kDown) {
        away = 1.0f - Smooth(time / kDown);
    } else if (time < kPress) {
        away = 0.0f;
        squeeze = 1.0f - 0.08f * std::sin((time - kDown) / (kPress - kDown) * 3.14159265f);
    } else if (time < kUp) {
        away = Smooth((time - kPress) / (kUp - kPress));
    }
    if (hand) {
        hand->offset = _restOffset + lift * away;
        hand->size = _restSize * squeeze;
    }
    if (ring) {
        // The ring spreads and fades from the moment the finger lands.
        const float since = time - kDown;
        // Visible from 0.30 to 0.80 s; at 0.55 s, t is 0.5, giving 0.85 of the size and alpha 0.4.
        const bool showing = since >= 0.0f && since < 0.5f;
        const float t = showing ? since / 0.5f : 1.0f;
        ring->size = _ringSize * (0.4f + 0.9f * t);
        ring->color.a = showing ? 0.8f * (1.0f - t) : 0.0f;
    }
}
