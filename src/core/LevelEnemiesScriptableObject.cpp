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

namespace {
// Follows the parser through a level file in its plain form, building the formation as it goes:
// {"levelEnemies": [{"levelEnemies": [{"soldierType": "Warrior", "soldierLevel": 1}, ...]}, ...]}
// with nothing else in it and each field once. At anything else it stops the parse (a sound file
// in another form is read in full, and a faulty one is read in full for the message).
class PlainFormation : public nlohmann::json_sax<nlohmann::json> {
public:
    LevelEnemiesScriptableObject asset;

    bool start_object(std::size_t) override {
        switch (_at) {
            case At::File:
                _at = At::FileKey;
                return true;
            case At::Rows:
                asset.levelEnemies.emplace_back().levelEnemies.clear();
                _at = At::RowKey;
                return true;
            case At::Cells:
                asset.levelEnemies.back().levelEnemies.emplace_back();
                _typeRead = _levelRead = false;
                _at = At::CellKey;
                return true;
            default:
                return false;
        }
    }
    bool key(string_t& name) override {
        if (_at == At::FileKey && name == "levelEnemies") return Next(At::RowsArray);
        if (_at == At::RowKey && name == "levelEnemies") return Next(At::CellsArray);
        if (_at == At::CellKey && name == "soldierType" && !_typeRead) return Next(At::CellType);
        if (_at == At::CellKey && name == "soldierLevel" && !_levelRead) return Next(At::CellLevel);
        return false;
    }
    bool start_array(std::size_t) override {
        if (_at == At::RowsArray) return Next(At::Rows);
        if (_at == At::CellsArray) return Next(At::Cells);
        return false;
    }
    bool string(string_t& value) override {
        if (_at != At::CellType) return false;
        const std::optional<SoldierType> kind = ParseSoldierType(value);
        if (!kind) return false;
        Cell().soldierType = *kind;
        _typeRead = true;
        return Next(At::CellKey);
    }
    bool number_integer(number_integer_t value) override { return Level(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return value <= static_cast<number_unsigned_t>(LevelEnemy::kMaxSoldierLevel) &&
               Level(static_cast<number_integer_t>(value));
    }
    bool end_object() override {
        if (_at == At::CellKey && _typeRead && _levelRead) return Next(At::Cells);
        if (_at == At::RowEnd) return Next(At::Rows);
        if (_at == At::FileEnd) return Next(At::Done);
        return false;
    }
    bool end_array() override {
        if (_at == At::Cells) return Next(At::RowEnd);
        if (_at == At::Rows) return Next(At::FileEnd);
        return false;
    }
    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool done() const { return _at == At::Done; }

private:
    enum class At {
        File,
        FileKey,
        RowsArray,
        Rows,
        RowKey,
        CellsArray,
        Cells,
        CellKey,
        CellType,
        CellLevel,
        RowEnd,
        FileEnd,
        Done
    };
    bool Next(At at) {
        _at = at;
        return true;
    }
    LevelEnemy& Cell() { return asset.levelEnemies.back().levelEnemies.back(); }
    bool Level(number_integer_t value) {
        if (_at != At::CellLevel || value < LevelEnemy::kMinSoldierLevel || value > LevelEnemy::kMaxSoldierLevel)
            return false;
        Cell().soldierLevel = static_cast<std::int32_t>(value);
        _levelRead = true;
        return Next(At::CellKey);
    }

    At _at = At::File;
    bool _typeRead = false;
    bool _levelRead = false;
};
}  // namespace

std::optional<LevelEnemiesScriptableObject> LevelEnemiesScriptableObject::FromPlainText(std::string_view text) {
    PlainFormation formation;
    formation.asset.levelEnemies.clear();
    if (!nlohmann::json::sax_parse(text, &formation) || !formation.done()) return std::nullopt;
    // The sizes a formation needs are FromJson's to report.
    if (formation.asset.levelEnemies.size() < static_cast<std::size_t>(LevelEnemyGrid::kRows)) return std::nullopt;
    for (const LevelEnemies& row : formation.asset.levelEnemies)
        if (row.levelEnemies.size() < static_cast<std::size_t>(LevelEnemyGrid::kColumns)) return std::nullopt;
    return std::move(formation.asset);
}

std::optional<LevelEnemiesScriptableObject> LevelEnemiesScriptableObject::FromJson(const nlohmann::json& json,
                                                                                   std::string* error) {
    // A sound file, the rule, is read without spelling out its 15 cells' paths (the level report
    // reads all 300 levels at every start); one with a fault is read again, paths and all, for the
    // message that names the field.
    if (std::optional<LevelEnemiesScriptableObject> asset = ReadFormation(json, false, nullptr)) return asset;
    return ReadFormation(json, true, error);
}
