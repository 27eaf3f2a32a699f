/*
 * Loads each asset under the type the game expects for it and gathers complaints in one list,
 * which decides both the error lines and the exit code. Check does the loading and counting; Run
 * walks configuration, boosters, soldiers and levels in turn, and looks inside a level's grid once
 * its file has loaded. Without an assets root it stops at once with 2 and writes no summary.
 */
#include "scenes/AssetCheck.h"

#include <string>
#include <vector>

#include "board/SoldierLevels.h"
#include "board/SoldierScriptableObject.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/LevelEnemiesScriptableObject.h"
#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "platform/assets/Resources.h"
#include "services/GameConfig.h"

namespace {
template <typename T>
void Check(const std::string& path, int& files, std::vector<std::string>& damaged) {
    // Counted before the load, so the summary's total includes files that fail.
    ++files;
    std::string error;
    // A load that fails without a message is still listed, by its file path.
    if (!Resources::Load<T>(path, &error)) damaged.push_back(error.empty() ? Resources::FilePath(path) : error);
}
}  // namespace

int AssetCheck::Run(std::ostream& out, std::ostream& err) {
    if (Resources::Root().empty()) {
        err << "warmerge: the game's assets cannot be found\n";
        return 2;
    }
    int files = 0;
    std::vector<std::string> damaged;
    Check<GameConfig>("config", files, damaged);
    for (int b = 0; b < BoosterManager::kBoosterCount; ++b)
        Check<BoosterScriptableObject>(ResourcesManager::BoosterPath(b), files, damaged);
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer, SoldierType::Dragon})
        for (int level = 1; level <= MaxSoldierLevel(kind); ++level)
            Check<SoldierScriptableObject>(ResourcesManager::SoldierPath(kind, level), files, damaged);
    for (int number = 1; number <= LevelManager::kLevelCount; ++number) {
        const std::string path = ResourcesManager::LevelPath(number);
        const std::size_t before = damaged.size();
        Check<LevelEnemiesScriptableObject>(path, files, damaged);
        // The list grew, so this level's file is already reported and its grid is not examined.
        if (damaged.size() != before) continue;
        // A formation may only ask for soldiers the game has.
        const std::optional<LevelEnemyGrid> grid = ResourcesManager::GetLevelEnemies(number);
        for (int r = 0; grid && r < LevelEnemyGrid::kRows; ++r)
            for (int c = 0; c < LevelEnemyGrid::kColumns; ++c) {
                const LevelEnemy& cell = (*grid)(r, c);
                if (cell.soldierType == SoldierType::Null) continue;
                if (cell.soldierLevel < 1 || cell.soldierLevel > MaxSoldierLevel(cell.soldierType)) {
                    damaged.push_back(Resources::FilePath(path) + ": levelEnemies[" + std::to_string(r) +
                                      "].levelEnemies[" + std::to_string(c) + "]: no " + ToString(cell.soldierType) +
                                      " of level " + std::to_string(cell.soldierLevel));
                    // The break leaves only the column loop; putting r at kRows ends the row loop
                    // too, so a level with several bad cells still gives one line.
                    r = LevelEnemyGrid::kRows;
                    break;
                }
            }
    }
    for (const std::string& file : damaged) err << "warmerge: damaged asset: " << file << '\n';
    out << files << " assets read from " << Resources::Root() << ", " << damaged.size() << " damaged\n";
    return damaged.empty() ? 0 : 2;
}
