/*
 * Switches a soldier from one level to another. Init and AddLevel both check the level and then go
 * through SetCurrentSoldier, which swaps the visible model, reads the level's data and hands
 * model, health and power on to the animation, health bar and attack components. Models may be
 * made on demand, when their level is first shown.
 */
#include "board/Soldier.h"

#include "battle/HealthBar.h"
#include "battle/SoldierAttack.h"
#include "board/SoldierAnimationController.h"
#include "board/SoldierObject.h"
#include "board/SoldierScriptableObject.h"
#include "core/ResourcesManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

void Soldier::Awake() {
    _soldierAnimationController = gameObject().AddComponent<SoldierAnimationController>();
    _soliderValue = SoldierValue(soldierType, _soldierLevel);
}

void Soldier::Init(std::int32_t level, bool playFallAnimation) {
    if (level < 1 || level > static_cast<std::int32_t>(soldierObjects.size())) return;
    SetCurrentSoldier(level);
    transform().SetLocalPosition(Vector3(0.0f));
    transform().SetLocalEulerAngles(Vector3(0.0f));
    if (playFallAnimation && _soldierAnimationController)
        _soldierAnimationController->PlayAnimation(SoldierAnimationType::Fall);
}

bool Soldier::AddLevel() {
    if (_soldierLevel >= static_cast<std::int32_t>(soldierObjects.size())) return false;
    // The switch comes first, because it hands the new model's animator to the controller that
    // then plays Upgrade.
    SetCurrentSoldier(_soldierLevel + 1);
    if (_soldierAnimationController) _soldierAnimationController->PlayAnimation(SoldierAnimationType::Upgrade);
    return true;
}

// Expects a level from 1 to the size of soldierObjects; it does not check. The reference into the
// list stores a newly made model there, so later calls reuse it.
SoldierObject* Soldier::ModelOf(std::int32_t level) {
    SoldierObject*& model = soldierObjects[static_cast<std::size_t>(level - 1)];
    if (model || !levelModel) return model;
    model = levelModel(*this, level);
    if (!model) return nullptr;
    // Counts the lower levels that already have a model, which keeps the models in level order:
    // with 1 and 3 present, level 2 gets index 1, ahead of 3.
    int place = 0;
    for (std::int32_t below = 1; below < level; ++below)
        if (soldierObjects[static_cast<std::size_t>(below - 1)]) ++place;
    model->transform().SetSiblingIndex(place);
    return model;
}

void Soldier::SetCurrentSoldier(std::int32_t level) {
    _soldierLevel = level;
    for (SoldierObject* model : soldierObjects)
        if (model) model->gameObject().SetActive(false);
    SoldierObject* current = ModelOf(level);
    if (current) {
        current->Build();
        current->gameObject().SetActive(true);
    }
    _soliderValue = SoldierValue(soldierType, level);

    // A level whose data cannot be read (its error is logged where it is loaded) stands with no
    // health and no power rather than stopping the board.
    const SoldierScriptableObject* data = ResourcesManager::GetSoldier(soldierType, level);
    // Holds the path of the unreadable data, or stays empty when the level loaded.
    _missingData = data ? std::string() : ResourcesManager::SoldierPath(soldierType, level);
    const float health = data ? static_cast<float>(data->SoldierHealth()) : 0.0f;
    const float power = data ? static_cast<float>(data->SoldierPower()) : 0.0f;

    if (_soldierAnimationController)
        _soldierAnimationController->Init(current ? current->animator : nullptr, current ? current->outline : nullptr);
    if (healthBar) healthBar->Init(health, current ? current->HealthBarPosition() : transform().position());
    if (soldierAttack) soldierAttack->Init(healthBar, power, current, _soldierAnimationController);
}
