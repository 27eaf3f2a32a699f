/*
 * Builds the enemy tiles once and puts level formations on them. A formation is checked in full
 * before a tile changes; if it passes it is remembered and shown, otherwise the remembered one is
 * shown again. Showing fills the tiles, gathers the soldiers on them and hands these to
 * soldierAttackController, which also carries out a booster's damage. Awake has to run first,
 * since the other methods work on the tiles it makes.
 */
#include "battle/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/SoldierAttack.h"
#include "battle/SoldierAttackController.h"
#include "board/Soldier.h"
#include "board/SoldierValue.h"
#include "board/Tile.h"
#include "platform/scene/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {
// Tiles stand 2 units apart: columns at x = -4 .. 4, rows at depth 0, 2, 4.
Vector3 TilePosition(int row, int column) {
    return Vector3(2.0f * static_cast<float>(column) - 4.0f, 0.0f, 2.0f * static_cast<float>(row));
}
}  // namespace

void EnemyManager::Awake() {
    Object* parent = enemyTileParent ? &enemyTileParent->gameObject() : &gameObject();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Object* o = scene().Instantiate(enemyTileTemplate, parent);
            Tile* tile = o ? o->GetComponent<Tile>() : nullptr;
            // A cell whose tile could not be made is left out of both containers, so GetTile gives
            // null there and the loops below skip it.
            if (!tile) continue;
            tile->transform().SetLocalPosition(TilePosition(r, c));
            _enemyTilesList.push_back(tile);
            _enemyTilesDictionary[{r, c}] = tile;
        }
    }
    ResetAllEnemyTiles();
}

Tile* EnemyManager::GetTile(int row, int column) const {
    const auto it = _enemyTilesDictionary.find({row, column});
    return it != _enemyTilesDictionary.end() ? it->second : nullptr;
}

void EnemyManager::ResetAllEnemyTiles() {
    for (Tile* tile : _enemyTilesList) tile->SetTile(SoldierValue(), true);
}

// Goes row by row and reports the first cell that cannot be shown, changing nothing.
std::optional<std::string> EnemyManager::CheckLevelEnemies(const LevelEnemyGrid& levelEnemies) const {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const LevelEnemy& cell = levelEnemies(r, c);
            if (cell.soldierType == SoldierType::Null) continue;
            Tile* tile = GetTile(r, c);
            if (!tile) continue;
            // Stays 0 when the tile has no soldier of this kind, which makes every level of it
            // fail. With 3 models, levels 1 to 3 pass and 4 is refused.
            std::size_t models = 0;
            for (const Soldier* soldier : tile->soldiers)
                if (soldier && soldier->soldierType == cell.soldierType) models = soldier->soldierObjects.size();
            if (cell.soldierLevel < 1 || static_cast<std::size_t>(cell.soldierLevel) > models)
                return "row " + std::to_string(r) + ", cell " + std::to_string(c) + ": no enemy " +
                       ToString(cell.soldierType) + " of level " + std::to_string(cell.soldierLevel) +
                       " exists (enemy " + ToString(cell.soldierType) + "s have levels 1 to " + std::to_string(models) +
                       ")";
        }
    }
    return std::nullopt;
}

bool EnemyManager::DisplayLevelEnemies(const LevelEnemyGrid& levelEnemies, std::string_view levelPath) {
    if (std::optional<std::string> error = CheckLevelEnemies(levelEnemies)) {
        const std::string file = levelPath.empty() ? std::string("a level") : std::string(levelPath);
        // insert reports true only the first time a name is added, so a broken level shown again
        // is not logged again; levels without a path share one name.
        if (_reportedLevels.insert(file).second) Log::Error("{}: levelEnemies: {}", file, *error);
        // The last formation that could be shown stands again, its soldiers fresh for the fight.
        if (_shownLevelEnemies) {
            const LevelEnemyGrid previous = *_shownLevelEnemies;
            ShowLevelEnemies(previous);
        } else {
            ResetAllEnemyTiles();
            // The controller gets an empty army, to agree with the cleared tiles.
            if (soldierAttackController) soldierAttackController->SetSoldierAttacks({});
        }
        return false;
    }
    _shownLevelEnemies = levelEnemies;
    ShowLevelEnemies(levelEnemies);
    return true;
}

void EnemyManager::ShowLevelEnemies(const LevelEnemyGrid& levelEnemies) {
    ResetAllEnemyTiles();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Tile* tile = GetTile(r, c);
            if (!tile) continue;
            const LevelEnemy& cell = levelEnemies(r, c);
            tile->SetTile(SoldierValue(cell.soldierType, cell.soldierLevel), false);
        }
    }
    // Tiles that give no SoldierAttack are left out; the rest keep the order of the tile list.
    std::vector<SoldierAttack*> army;
    for (Tile* tile : _enemyTilesList)
        if (SoldierAttack* s = tile->soldierAttack()) army.push_back(s);
    if (soldierAttackController) soldierAttackController->SetSoldierAttacks(army);
}

void EnemyManager::DamageAllSoldiers(float percentage) {
    if (!soldierAttackController) return;
    const double share = static_cast<double>(soldierAttackController->maxHealth()) / 100.0 * percentage;
    // Capped before the cast, since converting a double beyond int's range is undefined. 30
    // percent of 250 is 75; 1 percent of 50 is 0.5, cut to 0 and then raised to 1. A NaN share
    // passes through std::min and ends as 1.
    const double whole = std::trunc(std::min(share, static_cast<double>(std::numeric_limits<int>::max())));
    const int damage = std::max(1, std::isfinite(whole) ? static_cast<int>(whole) : 1);
    soldierAttackController->DamageAllSoldiers(damage);
}
