#include "core/LevelsInformation.h"

#include <fmt/format.h>

#include "board/SoldierScriptableObject.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "platform/scene/Log.h"

void LevelsInformation::Start() {
    const GameManager* gameManager = GameManager::Instance();
    const std::int32_t count = gameManager ? gameManager->maxLevelNumber() : LevelManager::kLevelCount;
    for (std::int32_t number = 1; number <= count; ++number)
        _levelList.push_back(ResourcesManager::GetLevelEnemies(number));
    PrintInformationOfAllLevels();
}

std::string LevelsInformation::FormatLevel(std::int32_t levelNumber, std::int64_t health, std::int64_t power,
                                           std::int64_t healthDifference, std::int64_t powerDifference) {
    return fmt::format(
        "Level <color=cyan>{}</color>: TotalHealth: <color=cyan>{}</color>, TotalPower: <color=cyan>{}</color> \n"
        " TotalHealth: <color=yellow>{}</color>, TotalPower: <color=yellow>{}</color>",
        levelNumber, health, power, healthDifference, powerDifference);
}

void LevelsInformation::PrintInformationOfAllLevels() {
    // Totals are summed in 64 bits, so that an oversized army in a hand-edited level reads as its
    // real total rather than a wrapped, negative one.
    std::int64_t previousHealth = 0;
    std::int64_t previousPower = 0;
    _unreadableLevels.clear();
    for (std::size_t i = 0; i < _levelList.size(); ++i) {
        const auto levelNumber = static_cast<std::int32_t>(i + 1);
        bool readable = _levelList[i].has_value();
        std::int64_t health = 0;
        std::int64_t power = 0;
        for (int r = 0; readable && r < LevelEnemyGrid::kRows; ++r) {
            for (int c = 0; readable && c < LevelEnemyGrid::kColumns; ++c) {
                const LevelEnemy& enemy = (*_levelList[i])(r, c);
                if (enemy.soldierType == SoldierType::Null) continue;
                const SoldierScriptableObject* soldier =
                    ResourcesManager::GetSoldier(enemy.soldierType, enemy.soldierLevel);
                if (!soldier) {
                    readable = false;
                    break;
                }
                health += soldier->SoldierHealth();
                power += soldier->SoldierPower();
            }
        }
        // A level that cannot be read is left out rather than shown with totals it does not have;
        // the next level's growth is then measured from the last level shown.
        if (!readable) {
            _unreadableLevels.push_back(levelNumber);
            continue;
        }
        const std::string text =
            FormatLevel(levelNumber, health, power, health - previousHealth, power - previousPower);
        if (sink)
            sink(text);
        else
            Log::Line(text);
        previousHealth = health;
        previousPower = power;
    }
}
