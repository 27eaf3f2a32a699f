#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The data asset of one booster: its name and icon, the main level from which it is available, and
// per upgrade level (index = level - 1) the share of the enemy army's total health that it deals to
// each enemy soldier, in percent, and the factor of the price of upgrading from that level. A new
// asset holds five zeros in each array.
class BoosterScriptableObject {
public:
    const std::string& BoosterName() const { return boosterName; }
    const std::string& BoosterSprite() const { return sprite; }
    std::int32_t UnlockLevelNumber() const { return unlockLevelNumber; }
    const std::vector<float>& BoosterValues() const { return values; }
    const std::vector<float>& BoosterUpgradePrice() const { return upgradePrice; }
    // The highest upgrade level: one per entry of `values`.
    std::int32_t MaxLevelNumber() const { return static_cast<std::int32_t>(values.size()); }

    // Reads a booster file. It needs at least one upgrade level, and a price factor for every level
    // (the price is read at the highest level too).
    static std::optional<BoosterScriptableObject> FromJson(const nlohmann::json& json, std::string* error);

    std::string boosterName;
    std::string sprite;
    std::int32_t unlockLevelNumber = 0;
    std::vector<float> values = std::vector<float>(5, 0.0f);
    std::vector<float> upgradePrice = std::vector<float>(5, 0.0f);
};
