#include "core/LevelEnemiesScriptableObject.h"

#include "platform/assets/JsonFields.h"

std::optional<LevelEnemyGrid> LevelEnemiesScriptableObject::GetLevelEnemies() const {
    if (levelEnemies.size() < static_cast<std::size_t>(LevelEnemyGrid::kRows)) return std::nullopt;
    std::array<std::array<const LevelEnemy*, LevelEnemyGrid::kColumns>, LevelEnemyGrid::kRows> cells{};
    for (int r = 0; r < LevelEnemyGrid::kRows; ++r) {
        const std::vector<LevelEnemy>& row = levelEnemies[r].levelEnemies;
        if (row.size() < static_cast<std::size_t>(LevelEnemyGrid::kColumns)) return std::nullopt;
        for (int c = 0; c < LevelEnemyGrid::kColumns; ++c) cells[r][c] = &row[c];
    }
    // An asset owned by the loader's cache is kept alive by the grid; one owned by its caller (a
    // test's own asset) must simply outlive the grid.
    return LevelEnemyGrid(cells, weak_from_this().lock());
}

namespace {
// Reads a level file's formation. With `paths`, every field's path in the file is spelt out for the
// message that names the first one that fails; without, none is (and nothing is said).
std::optional<LevelEnemiesScriptableObject> ReadFormation(const nlohmann::json& json, bool paths, std::string* error) {
    const auto index = [paths](const std::string& prefix, std::size_t i) {
        return paths ? JsonFields::Index(prefix, i) : std::string();
    };
    const auto join = [paths](const std::string& prefix, const std::string& name) {
        return paths ? JsonFields::Join(prefix, name) : std::string();
    };
    const nlohmann::json* rows = JsonFields::Array(json, "", "levelEnemies", error);
    if (!rows) return std::nullopt;
    if (rows->size() < static_cast<std::size_t>(LevelEnemyGrid::kRows)) {
        if (error)
            *error = "levelEnemies: " + std::to_string(rows->size()) + " rows, a formation needs " +
                     std::to_string(LevelEnemyGrid::kRows);
        return std::nullopt;
    }
    LevelEnemiesScriptableObject asset;
    asset.levelEnemies.clear();
    for (std::size_t r = 0; r < rows->size(); ++r) {
        const std::string rowPath = index("levelEnemies", r);
        const nlohmann::json* cells = JsonFields::Array((*rows)[r], rowPath, "levelEnemies", error);
        if (!cells) return std::nullopt;
        const std::string cellsPath = join(rowPath, "levelEnemies");
        if (cells->size() < static_cast<std::size_t>(LevelEnemyGrid::kColumns)) {
            if (error)
                *error = cellsPath + ": " + std::to_string(cells->size()) + " cells, a row needs " +
                         std::to_string(LevelEnemyGrid::kColumns);
            return std::nullopt;
        }
        LevelEnemies row;
        row.levelEnemies.clear();
        for (std::size_t c = 0; c < cells->size(); ++c) {
            const nlohmann::json& cell = (*cells)[c];
            const std::string cellPath = index(cellsPath, c);
            LevelEnemy enemy;
            std::string kindName;
            if (!JsonFields::String(cell, cellPath, "soldierType", &kindName, error)) return std::nullopt;
            const std::optional<SoldierType> kind = ParseSoldierType(kindName);
            if (!kind) {
                if (error) *error = join(cellPath, "soldierType") + ": unknown kind \"" + kindName + "\"";
                return std::nullopt;
            }
            enemy.soldierType = *kind;
            if (!JsonFields::Int32(cell, cellPath, "soldierLevel", &enemy.soldierLevel, error)) return std::nullopt;
            if (enemy.soldierLevel < LevelEnemy::kMinSoldierLevel ||
                enemy.soldierLevel > LevelEnemy::kMaxSoldierLevel) {
                if (error)
                    *error = join(cellPath, "soldierLevel") + ": " + std::to_string(enemy.soldierLevel) +
                             " is outside " + std::to_string(LevelEnemy::kMinSoldierLevel) + " to " +
                             std::to_string(LevelEnemy::kMaxSoldierLevel);
                return std::nullopt;
            }
            row.levelEnemies.push_back(enemy);
        }
        asset.levelEnemies.push_back(std::move(row));
    }
    return asset;
}
}  // namespace

std::optional<LevelEnemiesScriptableObject> LevelEnemiesScriptableObject::FromJson(const nlohmann::json& json,
                                                                                   std::string* error) {
    // A sound file, the rule, is read without spelling out its 15 cells' paths (the level report
    // reads all 300 levels at every start); one with a fault is read again, paths and all, for the
    // message that names the field.
    if (std::optional<LevelEnemiesScriptableObject> asset = ReadFormation(json, false, nullptr)) return asset;
    return ReadFormation(json, true, error);
}
