#pragma once
#include <cstdint>

#include "board/SoldierType.h"

// One cell of a level's enemy formation: the kind of enemy standing there (Null for an empty cell)
// and its level.
struct LevelEnemy {
    // The levels a formation may ask for.
    static constexpr std::int32_t kMinSoldierLevel = 1;
    static constexpr std::int32_t kMaxSoldierLevel = 32;

    SoldierType soldierType = SoldierType::Null;
    std::int32_t soldierLevel = 1;
};
