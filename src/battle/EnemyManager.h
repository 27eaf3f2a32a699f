#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LevelEnemyGrid.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class SoldierAttackController;
class Tile;
class Transform;

// The enemy side of the battlefield: a fixed grid of 3 x 5 enemy tiles, built once. Each level's
// formation is placed on it (one enemy of a kind and level per filled cell) and handed to the
// enemy's army controller. Boosters strike the whole enemy army through it.
class EnemyManager : public Component {
public:
    static constexpr int kRows = LevelEnemyGrid::kRows;
    static constexpr int kColumns = LevelEnemyGrid::kColumns;

    // Builds the 15 tiles under enemyTileParent, row by row, and clears them.
    void Awake() override;

    // Shows a level's formation and makes it the enemy army. A formation that asks for a level the
    // enemy models do not have cannot be shown: the error names levelPath (the level's file) once,
    // and the last formation that could be shown stands again, fresh; false then.
    bool DisplayLevelEnemies(const LevelEnemyGrid& levelEnemies, std::string_view levelPath = {});
    // Empties every enemy tile.
    void ResetAllEnemyTiles();
    // A booster: percentage of the enemy army's total maximum health (at least 1) dealt to every
    // enemy soldier, each hit capped at half of that soldier's own maximum health.
    void DamageAllSoldiers(float percentage);

    // The enemy tiles in formation order: tile (r, c) is entry 5r + c.
    const std::vector<Tile*>& tiles() const { return _enemyTilesList; }
    Tile* GetTile(int row, int column) const;

    // Scene design.
    Template enemyTileTemplate;
    Transform* enemyTileParent = nullptr;
    SoldierAttackController* soldierAttackController = nullptr;

private:
    // What is wrong with a formation for these tiles, or nothing when every cell can be shown.
    std::optional<std::string> CheckLevelEnemies(const LevelEnemyGrid& levelEnemies) const;
    void ShowLevelEnemies(const LevelEnemyGrid& levelEnemies);

    std::vector<Tile*> _enemyTilesList;
    std::map<std::pair<int, int>, Tile*> _enemyTilesDictionary;
    // The last formation shown, so that a broken one leaves it standing.
    std::optional<LevelEnemyGrid> _shownLevelEnemies;
    std::set<std::string, std::less<>> _reportedLevels;
};
