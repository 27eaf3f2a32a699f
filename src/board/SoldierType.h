#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The kind of a soldier. Its names are written as text in the saved board and in the data assets'
// paths and fields, so they must never change; the numbers are the kinds' order.
enum class SoldierType : std::int32_t {
    Null = 0,     // no soldier: an empty tile or cell
    Warrior = 1,  // close combat; recruitable
    Archer = 2,   // shoots from where it stands; recruitable
    Dragon = 3,   // enemy formations only; close combat with a long reach
};

// "Null", "Warrior", "Archer" or "Dragon".
const char* ToString(SoldierType soldierType);
// The kind named exactly (case included); nothing for any other text.
std::optional<SoldierType> ParseSoldierType(std::string_view name);
