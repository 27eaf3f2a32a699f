#include "battle/SoldierAttackController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/SoldierAttack.h"
#include "core/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace {
// The lagging army bar closes five times its gap a second, and at least this much a frame.
constexpr float kDelayRate = 5.0f;
constexpr float kMinimumStep = 0.0001f;
// A booster blow takes at most this share of a soldier's own maximum health.
constexpr float kBoosterCapShare = 0.5f;
}  // namespace

void SoldierAttackController::Awake() {
    if (GameManager* gm = GameManager::Instance())
        gm->SubscribeEvents(GameEventType::PlayLevel, Action<>::Bind(this, &SoldierAttackController::StartAttack));
}

void SoldierAttackController::Update() {
    ShowDelayValue();
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->isPlaying()) return;
    _attackTime += scene().deltaTime();
    if (_attackTime >= kAttackInterval) {
        _attackTime = 0.0f;
        Attack();
    }
}

void SoldierAttackController::ShowDelayValue() {
    if (!healthBarValue || !healthBarValueDelayMode) return;
    const float d = healthBarValueDelayMode->fillAmount();
    const float v = healthBarValue->fillAmount();
    const float step = scene().deltaTime() * std::fabs(d - v) * kDelayRate + kMinimumStep;
    if (std::fabs(v - d) <= step) {
        healthBarValueDelayMode->SetFillAmount(v);
    } else {
        healthBarValueDelayMode->SetFillAmount(d + (v > d ? step : -step));
    }
}

// Over the interval, so that the first pass comes on the first frame of the fight.
void SoldierAttackController::StartAttack() { _attackTime = 1.0f; }

void SoldierAttackController::SetSoldierAttacks(const std::vector<SoldierAttack*>& soldierAttacks) {
    _soldierAttacks.clear();
    for (SoldierAttack* s : soldierAttacks)
        if (s) _soldierAttacks.push_back(s);
    for (SoldierAttack* s : _soldierAttacks)
        s->setDeathAction([this](SoldierAttack* fallen) { RemoveSoldier(fallen); });
    _maxHealth = currentHealth();
    // An army without soldiers has nothing to show: its bars stand empty rather than full.
    const float fill = _maxHealth > 0.0f ? 1.0f : 0.0f;
    if (healthBarValue) healthBarValue->SetFillAmount(fill);
    if (healthBarValueDelayMode) healthBarValueDelayMode->SetFillAmount(fill);
}

void SoldierAttackController::RemoveSoldier(SoldierAttack* soldierAttack) {
    auto it = std::find(_soldierAttacks.begin(), _soldierAttacks.end(), soldierAttack);
    if (it != _soldierAttacks.end()) _soldierAttacks.erase(it);
}

float SoldierAttackController::currentHealth() const {
    float sum = 0.0f;
    for (const SoldierAttack* s : _soldierAttacks) sum += s->healthValue();
    return sum;
}

int SoldierAttackController::lostHealthPercentage() const {
    // Computed exactly: in single precision, (100 / max) x lost gives 99 for a destroyed army of 97
    // or 171 total health, and the reward for a full victory would come out short.
    if (!(_maxHealth > 0.0f)) return 0;
    const double maximum = _maxHealth;
    const double lost = maximum - static_cast<double>(currentHealth());
    return static_cast<int>(std::trunc(100.0 * lost / maximum));
}

SoldierAttack* SoldierAttackController::GetClosestEnemy(const Vector3& position) const {
    SoldierAttack* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (SoldierAttack* s : _soldierAttacks) {
        const float d = glm::distance(position, s->transform().position());
        if (d < best) {
            best = d;
            closest = s;
        }
    }
    return closest;
}

void SoldierAttackController::Attack() {
    if (enemySoldierAttackController) {
        for (SoldierAttack* s : _soldierAttacks) {
            SoldierAttack* target = enemySoldierAttackController->GetClosestEnemy(s->transform().position());
            if (!target) continue;
            s->SetEnemy([target](float damage) { target->Damage(damage); }, &target->transform(),
                        target->SoldierType());
        }
    }
    UpdateTotalHealth();
}

void SoldierAttackController::UpdateTotalHealth() {
    const float health = currentHealth();
    if (healthBarValue) healthBarValue->SetFillAmount(_maxHealth > 0.0f ? (1.0f / _maxHealth) * health : 0.0f);
    if (health > 0.0f) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->isPlaying()) return;
    if (isEnemy) {
        gm->LevelWin();
    } else {
        gm->GameOver();
    }
    if (enemySoldierAttackController) enemySoldierAttackController->PlayVictoryAnimations();
}

void SoldierAttackController::DamageAllSoldiers(int damage) {
    // The fallen leave the army during the loop, so the blow goes through a copy.
    const std::vector<SoldierAttack*> soldiers = _soldierAttacks;
    for (SoldierAttack* s : soldiers) {
        const int cap = static_cast<int>(s->maxHealthValue() * kBoosterCapShare);
        s->Damage(static_cast<float>(std::min(damage, cap)));
    }
    UpdateTotalHealth();
}

void SoldierAttackController::PlayVictoryAnimations() {
    for (SoldierAttack* s : _soldierAttacks) StartRoutine(s->PlayVictoryAnimationIE());
}
