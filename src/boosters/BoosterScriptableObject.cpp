/*
 * Builds a booster from its JSON in one pass: the fields are read in a fixed order into a local
 * object, and the first that fails ends the read with nothing returned, so a caller never receives
 * a half-filled booster.
 */
#include "boosters/BoosterScriptableObject.h"

#include "platform/assets/JsonFields.h"

std::optional<BoosterScriptableObject> BoosterScriptableObject::FromJson(const nlohmann::json& json,
                                                                         std::string* error) {
    BoosterScriptableObject booster;
    if (!JsonFields::String(json, "", "boosterName", &booster.boosterName, error)) return std::nullopt;
    if (!JsonFields::String(json, "", "sprite", &booster.sprite, error)) return std::nullopt;
    if (!JsonFields::Int32(json, "", "unlockLevelNumber", &booster.unlockLevelNumber, error)) return std::nullopt;
    if (!JsonFields::FloatArray(json, "", "values", &booster.values, error)) return std::nullopt;
    if (booster.values.empty()) {
        if (error) *error = "values: empty, a booster needs at least one upgrade level";
        return std::nullopt;
    }
    if (!JsonFields::FloatArray(json, "", "upgradePrice", &booster.upgradePrice, error)) return std::nullopt;
    // Only a shortage of prices is refused: with 5 values, 4 prices fail, while 6 pass and the
    // extra one stays in the list.
    if (booster.upgradePrice.size() < booster.values.size()) {
        if (error)
            *error = "upgradePrice: " + std::to_string(booster.upgradePrice.size()) + " entries for " +
                     std::to_string(booster.values.size()) + " upgrade levels";
        return std::nullopt;
    }
    return booster;
}
