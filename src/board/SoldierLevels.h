#pragma once
#include <cstdint>

#include "board/SoldierType.h"

// The highest level of each kind: the number of its level models and of its data assets
// (assets/Soldiers/{kind}s/1.json to N.json). Two soldiers at their kind's highest level do not
// merge. Warriors and Archers are what the player recruits and merges; Dragons stand only in enemy
// formations, and their highest level is the highest that the designed levels use.
inline constexpr std::int32_t kMaxWarriorLevel = 10;
inline constexpr std::int32_t kMaxArcherLevel = 10;
inline constexpr std::int32_t kMaxDragonLevel = 5;

// The highest level of a kind; 0 for Null, which has no soldier.
constexpr std::int32_t MaxSoldierLevel(SoldierType soldierType) {
    switch (soldierType) {
        case SoldierType::Warrior:
            return kMaxWarriorLevel;
        case SoldierType::Archer:
            return kMaxArcherLevel;
        case SoldierType::Dragon:
            return kMaxDragonLevel;
        case SoldierType::Null:
            return 0;
    }
    return 0;
}
