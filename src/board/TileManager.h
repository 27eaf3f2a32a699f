#pragma once
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "board/SoldierValue.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Math.h"
#include "platform/scene/Template.h"

class SoldierAttackController;
class Tile;
class Transform;

// The player's board of 3 x 5 tiles and its drop rules: a soldier dropped on an empty tile moves
// there, on an equal soldier merges one level up, on any other soldier swaps places with it.
// Recruits land on the first free tile in board order. Every change is reported to the board's
// owner, which saves it, and the soldiers on the board become the player's army.
class TileManager : public Component {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 5;
    // A board grid: what each tile holds, indexed [row][column].
    using BoardGrid = std::array<std::array<SoldierValue, kColumns>, kRows>;
    using TileValueChangedAction = Action<const BoardGrid&>;

    // Creates the 15 tiles under tilesParent, row by row.
    void Awake() override;

    // Shows the grid (without the falling entrance), keeps the change callback, and reports once.
    void Init(const BoardGrid& soldierValues, const TileValueChangedAction& tileValueChanged);
    // Picks up the soldier of the tile at exactly this world position and makes that tile the start
    // of the drag: its value, with its soldier's transform in soldierTransform. Nothing (and no
    // transform) when no tile stands there or the tile is empty.
    std::optional<SoldierValue> GetTileSoldierValue(const Vector3& tilePosition, Transform*& soldierTransform);
    // The tile nearest to the dragged soldier becomes the drop target, the only one highlighted;
    // on a tie the earlier tile in board order.
    void SelectClosestTile(const Vector3& position);
    // The drop rules, for the dragged soldier's value: move, swap, merge, or back where it was.
    // Reports the board, also when nothing changed, and vibrates.
    void UnselectCurrentSoldier(SoldierValue soldierValue);
    bool CheckCanAddSoldier() const;
    // A level-1 recruit on the first empty tile in board order; nothing on a full board.
    void AddSoldier(SoldierType soldierType);
    // Raised after a change while at least one tile is free.
    void SubscribeEmptyTileIsAvailableEvent(const Action<>& action);
    // Raised after every change of the board (each time it is reported), full or not.
    void SubscribeBoardChangedEvent(const Action<>& action);
    // The tiles (not their soldiers) that hold this kind and level, in board order.
    std::vector<Transform*> GetTransformsOfSoldiers(SoldierValue soldierValue) const;

    // The tiles in board order: tile (r, c) is entry 5r + c.
    const std::vector<Tile*>& tiles() const { return _tilesList; }
    Tile* GetTile(int row, int column) const;
    // The tile the current drag started from, and the drop target it would land on now; both keep
    // their last tiles after a drop (and are null before the first drag).
    Tile* dragStartTile() const { return _firstTile; }
    Tile* dropTarget() const { return _currentTile; }
    // What the live tiles hold now.
    BoardGrid CurrentGrid() const;

    // Scene design.
    Template tileTemplate;
    Transform* tilesParent = nullptr;
    SoldierAttackController* soldierAttackController = nullptr;

private:
    // A world position compared exactly, float for float: tiles never move, so the position of a
    // tile that a ray hits is the very key it was stored under.
    using PositionKey = std::tuple<float, float, float>;

    void InstantiateTiles();
    void TileValueChanged();
    void SetSoldierAttacks();

    std::vector<Tile*> _tilesList;
    std::map<PositionKey, Tile*> _tilesPositionDictionary;
    std::map<std::pair<float, float>, Tile*> _tilesDictionary;
    Tile* _firstTile = nullptr;
    Tile* _currentTile = nullptr;
    TileValueChangedAction _tileValueChanged;
    Event<> _emptyTileIsAvailable;
    Event<> _boardChanged;
};
