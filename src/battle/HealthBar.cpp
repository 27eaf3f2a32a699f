#include "battle/HealthBar.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace {
// The lagging fill closes the gap five times a second while the soldier lives, and drains four
// times as fast once it has fallen, so that the bar of a dead soldier clears quickly.
constexpr float kDelayRate = 5.0f;
constexpr float kDeathDelayRate = 20.0f;
constexpr float kMinimumStep = 0.0001f;
// The bar of a fallen soldier disappears once its lagging fill is this small.
constexpr float kEmptyFill = 0.01f;
}  // namespace

void HealthBar::Awake() {
    _transform = &transform();
    if (GameManager* gm = GameManager::Instance())
        gm->SubscribeEvents(GameEventType::PlayLevel, Action<>::Bind(this, &HealthBar::ShowHealthBar));
}

void HealthBar::Update() {
    static const Quaternion kTilt = Math::Euler(Vector3(kTiltDegrees, 0.0f, 0.0f));
    // The tilt only shows: where no window draws the scene the bar is left as it is.
    if (scene().drawn()) _transform->SetRotation(kTilt);
    ShowDelayValue();
}

void HealthBar::ShowDelayValue() {
    if (!healthBarObject || !healthBarObject->activeSelf() || !healthBarValue || !healthBarValueDelayMode) return;
    const float v = healthBarValue->fillAmount();
    const float d = healthBarValueDelayMode->fillAmount();
    const float k = v > 0.0f ? kDelayRate : kDeathDelayRate;
    const float step = scene().deltaTime() * std::fabs(d - v) * k + kMinimumStep;
    _delaySpeed = step;
    if (std::fabs(v - d) <= step) {
        healthBarValueDelayMode->SetFillAmount(v);
    } else {
        healthBarValueDelayMode->SetFillAmount(d + (v > d ? step : -step));
    }
    if (v <= 0.0f) healthBarObject->SetActive(healthBarValueDelayMode->fillAmount() > kEmptyFill);
}

void HealthBar::Init(float maxValue) {
    _maxValue = maxValue;
    _currentValue = maxValue;
    if (healthBarValue) healthBarValue->SetFillAmount(1.0f);
    if (healthBarValueDelayMode) healthBarValueDelayMode->SetFillAmount(1.0f);
    HideHealthBar();
}

void HealthBar::Init(float maxValue, Vector3 healthBarPosition) {
    transform().SetPosition(healthBarPosition);
    Init(maxValue);
}

bool HealthBar::Damage(float value) {
    const float n = _currentValue - value;
    _currentValue = n > 0.0f ? n : 0.0f;
    // A soldier without health has nothing to show: an empty bar, not the undefined share of 0.
    if (healthBarValue) healthBarValue->SetFillAmount(_maxValue > 0.0f ? _currentValue * (1.0f / _maxValue) : 0.0f);
    return n <= 0.0f;
}

void HealthBar::ShowHealthBar() {
    if (healthBarObject) healthBarObject->SetActive(true);
}

void HealthBar::HideHealthBar() {
    if (healthBarObject) healthBarObject->SetActive(false);
}

bool HealthBar::isShown() const { return healthBarObject && healthBarObject->activeSelf(); }
