/*
 * Keeps a tile's value in step with the soldier it shows. SetTile pushes a value down to the
 * soldier of that kind, while AddLevelSoldierTile lets the soldier rise and copies its value back
 * up. The last soldier shown stays remembered after the tile is emptied, so the stored kind, not
 * that pointer, tells whether the tile is occupied.
 */
#include "board/Tile.h"

#include "board/Soldier.h"
#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "services/VibrationManager.h"

void Tile::SetTile(SoldierValue soldierValue, bool playFallAnimation) {
    for (Soldier* soldier : soldiers)
        if (soldier) soldier->gameObject().SetActive(false);
    _currentSoldierValue = soldierValue;
    if (soldierValue.soldierType == SoldierType::Null) return;
    for (Soldier* soldier : soldiers) {
        if (!soldier || soldier->soliderValue().soldierType != soldierValue.soldierType) continue;
        _currentSoldier = soldier;
        soldier->gameObject().SetActive(true);
        soldier->Init(soldierValue.soldierLevel, playFallAnimation);
    }
}

bool Tile::AddLevelSoldierTile() {
    if (_currentSoldierValue.soldierType == SoldierType::Null) return false;
    Soldier* soldier = nullptr;
    for (Soldier* s : soldiers) {
        if (s && s->soldierType == _currentSoldierValue.soldierType) {
            soldier = s;
            break;
        }
    }
    if (!soldier) return false;
    const bool added = soldier->AddLevel();
    // After a rise from 3 to 4 the tile reads 4 too; a refused rise copies back the unchanged
    // value.
    _currentSoldierValue = soldier->soliderValue();
    if (GameManager* gm = GameManager::Instance()) gm->NextTutorial();
    return added;
}

void Tile::SelectTile(bool select) {
    // Repeating the current state ends here, so the vibration comes once for each switch-on.
    if (!selectedTileObject || selectedTileObject->activeSelf() == select) return;
    selectedTileObject->SetActive(select);
    if (select)
        if (VibrationManager* vibration = VibrationManager::Instance()) vibration->SmallVibration();
}

SoldierAttack* Tile::soldierAttack() const {
    // The kind is tested as well because the pointer outlives an emptied tile.
    if (_currentSoldierValue.soldierType == SoldierType::Null || !_currentSoldier) return nullptr;
    return _currentSoldier->SoldierAttack();
}

Transform* Tile::currentSoldierTransform() const { return _currentSoldier ? &_currentSoldier->transform() : nullptr; }

SoldierAnimationController* Tile::currentSoldierAnimationController() const {
    return _currentSoldier ? _currentSoldier->soldierAnimationController() : nullptr;
}
