#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "board/SoldierType.h"
#include "core/LevelEnemyGrid.h"

class BoosterScriptableObject;
class SoldierScriptableObject;

// The game's data assets by their resource paths: levels at "Levels/{number}", soldiers at
// "Soldiers/{kind}s/{level}", boosters at "Boosters/{number}". An asset that cannot be loaded gives
// nothing; its error (naming the file and the field) is logged once, the first time it is asked for.
class ResourcesManager {
public:
    ResourcesManager() = delete;

    // The enemy grid of designed level `number` (1 to 300), sharing the level asset's cells.
    static std::optional<LevelEnemyGrid> GetLevelEnemies(std::int32_t number);
    // The data of the soldier of a kind and level; valid until the asset cache is cleared.
    static const SoldierScriptableObject* GetSoldier(SoldierType soldierType, std::int32_t levelNumber);
    // The data of booster `number` (0 to 4); valid until the asset cache is cleared.
    static const BoosterScriptableObject* GetBooster(std::int32_t number);
    // Whether level `number`'s formation holds a Dragon; false when it holds none or cannot be loaded.
    static bool CheckLevelHasDragon(std::int32_t number);

    static std::string LevelPath(std::int32_t number);
    static std::string SoldierPath(SoldierType soldierType, std::int32_t levelNumber);
    static std::string BoosterPath(std::int32_t number);
};
