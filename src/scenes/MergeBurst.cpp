/*
 * Watches the animator's state each frame and, when it turns to "Upgrade", restarts a clock that
 * drives the flash, the sparkles and the label. The same clock tells whether a burst is running:
 * at kDuration or above it is idle and the burst's root is kept hidden.
 */
#include "scenes/MergeBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundsManager.h"

namespace {
constexpr float kFlashFrom = 60.0f, kFlashTo = 240.0f;
constexpr float kSparkleFrom = 30.0f, kSparkleTo = 150.0f;
constexpr float kLabelFrom = 40.0f, kLabelTo = 150.0f;

float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void MergeBurst::Awake() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
}

void MergeBurst::OnEnable() {
    _lastState.clear();
    _time = kDuration;
    if (burst) burst->SetActive(false);
}

void MergeBurst::Update() {
    if (!animator || !burst) return;
    const std::string& state = animator->currentState();
    // Only the change into the state counts, so later frames spent in it do not restart the burst
    // or its sound.
    if (state == "Upgrade" && _lastState != "Upgrade") {
        _time = 0.0f;
        if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(sound);
    }
    _lastState = state;
    if (_time >= kDuration) {
        if (burst->activeSelf()) burst->SetActive(false);
        return;
    }
    if (!burst->activeSelf()) burst->SetActive(true);
    Show(_time / kDuration);
    _time += scene().deltaTime();
}

void MergeBurst::Show(float t) {
    const float e = EaseOut(t);
    if (flash) {
        flash->size = Vector2(kFlashFrom + (kFlashTo - kFlashFrom) * e);
        // Reaches zero at t = 0.625, half a second into the 0.8 of the burst.
        flash->color.a = 0.85f * std::clamp(1.0f - t * 1.6f, 0.0f, 1.0f);
    }
    // Holds at 1 until t = 0.6, then falls evenly towards 0 at the end.
    const float fade = std::clamp((1.0f - t) / 0.4f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        // Spaced evenly round the circle, the whole ring turning by up to 1.5 radians.
        const float a = Math::kTwoPi * static_cast<float>(i) / static_cast<float>(sparkles.size()) + t * 1.5f;
        const float r = kSparkleFrom + (kSparkleTo - kSparkleFrom) * e;
        sparkles[i]->offset = Vector2(std::cos(a) * r, std::sin(a) * r * 0.8f + 20.0f * e);
        sparkles[i]->color.a = fade;
        sparkles[i]->size = Vector2(46.0f * (1.0f - 0.5f * t));
    }
    if (label) {
        label->offset = Vector2(0.0f, kLabelFrom + (kLabelTo - kLabelFrom) * e);
        label->color.a = fade;
    }
}
