#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelEnemies.h"
#include "core/LevelEnemyGrid.h"

// The data asset of one designed level: its enemy formation, row by row. A new asset has three
// rows of five empty cells. Stored as
//     {"levelEnemies": [{"levelEnemies": [{"soldierType": "Warrior", "soldierLevel": 1}, ... 5 cells]},
//                       ... 3 rows]}
class LevelEnemiesScriptableObject : public std::enable_shared_from_this<LevelEnemiesScriptableObject> {
public:
    // A new 3 x 5 grid whose cell [r, c] is cell c of row r of this asset (the same cell, not a
    // copy). Rows beyond the third and cells beyond the fifth are left out. Nothing when a row or a
    // cell is missing: such a formation cannot be shown.
    std::optional<LevelEnemyGrid> GetLevelEnemies() const;

    // Reads a level file. Every cell needs both fields, a known kind and a level from 1 to 32, and
    // the formation needs 3 rows of 5 cells; the error names the first field that fails.
    static std::optional<LevelEnemiesScriptableObject> FromJson(const nlohmann::json& json, std::string* error);
    // Reads a level file's text in the plain form the content tools write (the formation's rows,
    // their cells and each cell's two fields, once each, and nothing else) straight into the asset,
    // with no document built in between: the level report reads all 300 levels at every start.
    // Nothing for any other text, sound or not; FromJson reads that, to the same asset or error.
    static std::optional<LevelEnemiesScriptableObject> FromPlainText(std::string_view text);

    std::vector<LevelEnemies> levelEnemies = std::vector<LevelEnemies>(3);
};
