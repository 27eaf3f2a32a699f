#pragma once
#include <vector>

#include "core/LevelEnemy.h"

// One row of a level's enemy formation, its cells from column 0 to column 4. A new row has five
// empty cells.
struct LevelEnemies {
    std::vector<LevelEnemy> levelEnemies = std::vector<LevelEnemy>(5);
};
