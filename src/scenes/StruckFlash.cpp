#include "scenes/StruckFlash.h"

#include "battle/HealthBar.h"
#include "platform/scene/Scene.h"
#include "scenes/ModelOverlay.h"

namespace {
// Nearly white at the blow, so that the struck one stands out of a melee for a frame or two.
constexpr float kStrength = 0.85f;
}  // namespace

void StruckFlash::OnEnable() {
    // A model shown anew (another level, the next board) starts from its bar as it is.
    _lastHealth = -1.0f;
    _flashing = false;
    if (overlay) overlay->SetFlash(Color(0.0f));
}

void StruckFlash::Update() {
    if (!bar || !overlay) return;
    const float health = bar->currentValue();
    // A drop is a blow; a rise is the soldier set to a level anew.
    if (_lastHealth >= 0.0f && health < _lastHealth) {
        _flashing = true;
        _age = 0.0f;
    }
    _lastHealth = health;
    if (!_flashing) return;
    const float left = 1.0f - _age / kLife;
    if (left <= 0.0f) {
        _flashing = false;
        overlay->SetFlash(Color(0.0f));
        return;
    }
    overlay->SetFlash(Color(1.0f, 1.0f, 1.0f, kStrength * left));
    _age += scene().deltaTime();
}
