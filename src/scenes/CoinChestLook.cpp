/*
 * Sets the model's local pose from the scene clock each frame, so nothing accumulates and any
 * other local offset is overwritten.
 */
#include "scenes/CoinChestLook.h"

#include <cmath>

#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void CoinChestLook::Update() {
    // bobPeriod must not be zero.
    const float phase = static_cast<float>(scene().time()) * Math::kTwoPi / bobPeriod;
    transform().SetLocalPosition(Vector3(0.0f, bobHeight * std::sin(phase), 0.0f));
    // The turn about y runs at half the phase, so one full sway spans two bobs, 3.2 seconds by
    // default.
    transform().SetLocalRotation(
        Math::Euler(Vector3(0.0f, rockDegrees * std::sin(phase * 0.5f), 0.5f * rockDegrees * std::cos(phase))));
}
