#include "scenes/ResultBanner.h"

#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIElement.h"

namespace {
// From a fifth of its size, one swell of about a sixth over it, then still within a second.
constexpr float kStartScale = 0.2f;
constexpr float kDamping = 7.5f;
constexpr float kFrequency = 14.0f;
constexpr float kSettled = 1.0f;
}  // namespace

float ResultBanner::Bounce(float time) {
    if (time >= kSettled) return 1.0f;
    return Math::DampedSpring(kStartScale, 1.0f, kDamping, kFrequency, time);
}

void ResultBanner::Awake() { _banner = gameObject().GetComponent<UIElement>(); }

// The first frame that shows the banner already shows it small.
void ResultBanner::OnEnable() {
    _time = 0.0f;
    if (_banner) _banner->drawScale = Bounce(0.0f);
}

void ResultBanner::Update() {
    if (!_banner) return;
    _time += scene().deltaTime();
    _banner->drawScale = Bounce(_time);
}
