/*
 * Turns numbers and soldier kinds into resource paths and loads the assets found there. Each
 * getter takes its path from the matching path method, so a change to the asset layout is made in
 * one place. Levels come back as an optional grid, soldiers and boosters as pointers the caller
 * must not delete.
 */
#include "core/ResourcesManager.h"

#include "board/SoldierScriptableObject.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/LevelEnemiesScriptableObject.h"
#include "platform/assets/Resources.h"

std::string ResourcesManager::LevelPath(std::int32_t number) { return "Levels/" + std::to_string(number); }

std::string ResourcesManager::SoldierPath(SoldierType soldierType, std::int32_t levelNumber) {
    // The folder is the kind's name with an "s" added: if ToString gives "Dragon", level 3 is
    // sought at "Soldiers/Dragons/3".
    return std::string("Soldiers/") + ToString(soldierType) + "s/" + std::to_string(levelNumber);
}

std::string ResourcesManager::BoosterPath(std::int32_t number) { return "Boosters/" + std::to_string(number); }

std::optional<LevelEnemyGrid> ResourcesManager::GetLevelEnemies(std::int32_t number) {
    // The loader keeps only formations of 3 rows of 5 cells, so a loaded asset always gives a grid.
    const auto asset = Resources::LoadShared<LevelEnemiesScriptableObject>(LevelPath(number));
    if (!asset) return std::nullopt;
    return asset->GetLevelEnemies();
}

const SoldierScriptableObject* ResourcesManager::GetSoldier(SoldierType soldierType, std::int32_t levelNumber) {
    return Resources::Load<SoldierScriptableObject>(SoldierPath(soldierType, levelNumber));
}

const BoosterScriptableObject* ResourcesManager::GetBooster(std::int32_t number) {
    return Resources::Load<BoosterScriptableObject>(BoosterPath(number));
}

bool ResourcesManager::CheckLevelHasDragon(std::int32_t number) {
    const std::optional<LevelEnemyGrid> grid = GetLevelEnemies(number);
    // A level that cannot be loaded also answers false, so false alone does not prove that the
    // level exists.
    if (!grid) return false;
    for (int r = 0; r < LevelEnemyGrid::kRows; ++r)
        for (int c = 0; c < LevelEnemyGrid::kColumns; ++c)
            if ((*grid)(r, c).soldierType == SoldierType::Dragon) return true;
    return false;
}
