#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/SoldierType.h"

// What a tile holds: a kind and a level counted from 1. A value is never changed once made; tiles,
// soldiers and the board copy it freely. An empty tile holds kind Null, whose level means nothing.
struct SoldierValue {
    SoldierValue() = default;
    SoldierValue(SoldierType soldierType, std::int32_t soldierLevel)
        : soldierType(soldierType), soldierLevel(soldierLevel) {}

    // Same kind and same level: the equality the merge rule uses.
    bool CheckIsMatch(const SoldierValue& soldierValue) const {
        return soldierType == soldierValue.soldierType && soldierLevel == soldierValue.soldierLevel;
    }
    bool operator==(const SoldierValue& other) const { return CheckIsMatch(other); }

    // The saved form of a tile: the kind's name, ";", the level in decimal ("Warrior;3", "Null;0").
    std::string ToString() const;
    // Reads the saved form back: a known kind name, one ";", then an optional '-' and decimal digits
    // that fit 32 bits. Nothing for anything else; the level's range is the reader's to judge.
    static std::optional<SoldierValue> Parse(std::string_view text);

    SoldierType soldierType = SoldierType::Null;
    std::int32_t soldierLevel = 1;
};
