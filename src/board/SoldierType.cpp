/*
 * Maps soldier kinds to names and back, with ToString holding the spellings for both directions.
 */
#include "board/SoldierType.h"

const char* ToString(SoldierType soldierType) {
    switch (soldierType) {
        case SoldierType::Null:
            return "Null";
        case SoldierType::Warrior:
            return "Warrior";
        case SoldierType::Archer:
            return "Archer";
        case SoldierType::Dragon:
            return "Dragon";
    }
    return "Null";
}

std::optional<SoldierType> ParseSoldierType(std::string_view name) {
    // A new kind must join this list too, or its name would not parse.
    for (SoldierType t : {SoldierType::Null, SoldierType::Warrior, SoldierType::Archer, SoldierType::Dragon})
        if (name == ToString(t)) return t;
    return std::nullopt;
}
