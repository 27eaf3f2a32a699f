#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The data asset of one kind and level of soldier: its card picture, its health and the damage of
// each blow or projectile. Stored as {"soldierSprite": "Warrior3", "soldierHealth": 120,
// "soldierPower": 14}; the picture is a sprite name that the scene design supplies.
class SoldierScriptableObject {
public:
    const std::string& SoldierSprite() const { return soldierSprite; }
    std::int32_t SoldierHealth() const { return soldierHealth; }
    std::int32_t SoldierPower() const { return soldierPower; }

    // Reads a soldier file. A soldier needs at least 1 health (one with none would be dead before
    // the fight begins) and a power of 0 or more.
    static std::optional<SoldierScriptableObject> FromJson(const nlohmann::json& json, std::string* error);

    std::string soldierSprite;
    std::int32_t soldierHealth = 0;
    std::int32_t soldierPower = 0;
};
