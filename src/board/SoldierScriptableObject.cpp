/*
 * Turns a JSON object into soldier data field by field, giving nothing at the first field that
 * cannot be read or is out of range.
 */
#include "board/SoldierScriptableObject.h"

#include "platform/assets/JsonFields.h"

std::optional<SoldierScriptableObject> SoldierScriptableObject::FromJson(const nlohmann::json& json,
                                                                         std::string* error) {
    SoldierScriptableObject soldier;
    if (!JsonFields::String(json, "", "soldierSprite", &soldier.soldierSprite, error)) return std::nullopt;
    if (!JsonFields::Int32(json, "", "soldierHealth", &soldier.soldierHealth, error)) return std::nullopt;
    if (soldier.soldierHealth < 1) {
        // A null `error` is allowed here; the empty result alone then tells of the refusal.
        if (error) *error = "soldierHealth: " + std::to_string(soldier.soldierHealth) + " is below 1";
        return std::nullopt;
    }
    if (!JsonFields::Int32(json, "", "soldierPower", &soldier.soldierPower, error)) return std::nullopt;
    // Unlike health, 0 passes; -1 is refused.
    if (soldier.soldierPower < 0) {
        if (error) *error = "soldierPower: " + std::to_string(soldier.soldierPower) + " is below 0";
        return std::nullopt;
    }
    return soldier;
}
