/*
 * Builds the grid of tiles once and then runs a drag in three steps: GetTileSoldierValue sets the
 * start tile, SelectClosestTile sets the drop target, and UnselectCurrentSoldier settles the drop
 * between the two. The tiles themselves hold the board's state; grids are read back from them when
 * needed. Init, a drop and a recruit all end in TileValueChanged, which tells the owner, rebuilds
 * the army and raises the events. The start and target tiles are the only state carried from one
 * drag step to the next.
 */
#include "board/TileManager.h"

#include "battle/SoldierAttackController.h"
#include "board/SoldierAnimationController.h"
#include "board/Tile.h"
#include "platform/scene/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "services/VibrationManager.h"

namespace {
// Neighbouring tiles stand this far apart; the board is centred on its parent across the columns.
constexpr float kTileSpacing = 2.0f;

// Columns 0 to 4 land at x = -4, -2, 0, 2 and 4, and rows 0 to 2 at z = 0, 2 and 4. The offset of
// 4 is half the width of five columns, so it must change with kColumns or kTileSpacing.
Vector3 TileLocalPosition(int row, int column) {
    return Vector3(kTileSpacing * static_cast<float>(column) - 4.0f, 0.0f, kTileSpacing * static_cast<float>(row));
}
}  // namespace

void TileManager::Awake() { InstantiateTiles(); }

void TileManager::InstantiateTiles() {
    // With no parent set in the scene, the tiles are created without one.
    Object* parent = tilesParent ? &tilesParent->gameObject() : nullptr;
    for (int r = 0; r < kRows; ++r) {
        // Rows outside and columns inside give the list the order that GetTile's index arithmetic
        // relies on.
        for (int c = 0; c < kColumns; ++c) {
            Object* root = scene().Instantiate(tileTemplate, parent);
            Tile* tile = root ? root->GetComponent<Tile>() : nullptr;
            if (!tile) {
                // Without a tile to stand on there is no board; every operation then does nothing.
                Log::Error("the board's tile template makes no tile; the board stays empty");
                _tilesList.clear();
                _tilesPositionDictionary.clear();
                _tilesDictionary.clear();
                return;
            }
            tile->transform().SetLocalPosition(TileLocalPosition(r, c));
            _tilesList.push_back(tile);
            // The world position is read only after the tile has been placed, because it becomes
            // the lookup key for pick-ups. Moving a tile later would leave it stored under its old
            // key.
            const Vector3 p = tile->transform().position();
            _tilesPositionDictionary[PositionKey(p.x, p.y, p.z)] = tile;
            _tilesDictionary[{static_cast<float>(r), static_cast<float>(c)}] = tile;
        }
    }
}

Tile* TileManager::GetTile(int row, int column) const {
    // Both bounds are checked separately: column 5 of row 0 would otherwise give index 5, which is
    // tile (1, 0).
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
    const std::size_t index = static_cast<std::size_t>(row * kColumns + column);
    // The list is empty before Awake and after a failed set-up, so an index within the board can
    // still have no tile.
    return index < _tilesList.size() ? _tilesList[index] : nullptr;
}

TileManager::BoardGrid TileManager::CurrentGrid() const {
    // Cells whose tile does not exist keep a default-made SoldierValue.
    BoardGrid grid;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (Tile* tile = GetTile(r, c)) grid[r][c] = tile->currentSoldierValue();
    return grid;
}

void TileManager::Init(const BoardGrid& soldierValues, const TileValueChangedAction& tileValueChanged) {
    // The callback is stored before the report below, so the owner already receives the first
    // grid.
    _tileValueChanged = tileValueChanged;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (Tile* tile = GetTile(r, c)) tile->SetTile(soldierValues[r][c], false);
    // One report after the whole grid is set, so that no listener sees a half-filled board.
    TileValueChanged();
}

// The single exit of every board change. The order matters to listeners: the owner gets the grid
// first, then the army is renewed, and only then do the two events run.
void TileManager::TileValueChanged() {
    const BoardGrid grid = CurrentGrid();
    if (_tileValueChanged) _tileValueChanged(grid);
    SetSoldierAttacks();
    if (CheckCanAddSoldier()) _emptyTileIsAvailable.Invoke();
    _boardChanged.Invoke();
}

void TileManager::SetSoldierAttacks() {
    // The army is rebuilt from nothing each time, so a soldier that was merged away leaves it
    // simply by no longer being listed. An empty board hands over an empty list.
    std::vector<SoldierAttack*> soldierAttacks;
    for (Tile* tile : _tilesList) {
        if (tile->currentSoldierValue().soldierType == SoldierType::Null) continue;
        // A soldier without its fighting (not yet given one) cannot join the army.
        if (SoldierAttack* attack = tile->soldierAttack()) soldierAttacks.push_back(attack);
    }
    if (soldierAttackController) soldierAttackController->SetSoldierAttacks(soldierAttacks);
}

std::optional<SoldierValue> TileManager::GetTileSoldierValue(const Vector3& tilePosition,
                                                             Transform*& soldierTransform) {
    const auto found = _tilesPositionDictionary.find(PositionKey(tilePosition.x, tilePosition.y, tilePosition.z));
    // Every call replaces the start tile, even with null when the position matches no tile; a drop
    // after such a miss does nothing.
    _firstTile = found != _tilesPositionDictionary.end() ? found->second : nullptr;
    if (_firstTile && _firstTile->currentSoldierValue().soldierType != SoldierType::Null) {
        soldierTransform = _firstTile->currentSoldierTransform();
        if (SoldierAnimationController* animation = _firstTile->currentSoldierAnimationController())
            animation->PlayAnimation(SoldierAnimationType::Suspended);
        // The tile keeps its value during the drag, so the board still counts the soldier until
        // the drop clears it.
        return _firstTile->currentSoldierValue();
    }
    soldierTransform = nullptr;
    return std::nullopt;
}

void TileManager::SelectClosestTile(const Vector3& position) {
    Tile* closest = nullptr;
    float closestDistance = 0.0f;
    for (Tile* tile : _tilesList) {
        const float distance = glm::distance(tile->transform().position(), position);
        // The first tile is taken unconditionally, which makes the starting distance of 0
        // harmless. The strict comparison keeps the earlier tile on a tie.
        if (!closest || distance < closestDistance) {
            closest = tile;
            closestDistance = distance;
        }
    }
    _currentTile = closest;
    // One pass over all tiles sets the new highlight and clears the old one.
    for (Tile* tile : _tilesList) tile->SelectTile(tile == _currentTile);
}

void TileManager::UnselectCurrentSoldier(SoldierValue soldierValue) {
    // A drop always follows a pick-up; without its start tile there is nothing to put down.
    if (!_firstTile) return;
    // A soldier dropped before any target was chosen goes back where it came from.
    if (!_currentTile) _currentTile = _firstTile;

    _currentTile->SelectTile(false);
    // The start tile is emptied before the target is read. When both are the same tile, the target
    // then reads as empty and the soldier is simply put back; read earlier, it would match itself
    // and merge with itself.
    _firstTile->SetTile(SoldierValue(SoldierType::Null, 1), true);
    const SoldierValue target = _currentTile->currentSoldierValue();
    if (target.soldierType == SoldierType::Null) {
        _currentTile->SetTile(soldierValue, true);
    } else if (!target.CheckIsMatch(soldierValue)) {
        // Swap: with A dragged from tile 3 onto B on tile 7, tile 3 now receives B and tile 7
        // receives A. The target's value was copied beforehand, so overwriting its tile loses
        // nothing.
        _firstTile->SetTile(target, true);
        _currentTile->SetTile(soldierValue, true);
    } else if (!_currentTile->AddLevelSoldierTile()) {
        // Two soldiers at their kind's highest level do not merge: the dragged one goes back.
        _firstTile->SetTile(soldierValue, true);
    }
    TileValueChanged();
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->NormalVibration();
}

// A board without tiles counts as full.
bool TileManager::CheckCanAddSoldier() const {
    for (Tile* tile : _tilesList)
        if (tile->currentSoldierValue().soldierType == SoldierType::Null) return true;
    return false;
}

void TileManager::AddSoldier(SoldierType soldierType) {
    for (Tile* tile : _tilesList) {
        if (tile->currentSoldierValue().soldierType != SoldierType::Null) continue;
        tile->SetTile(SoldierValue(soldierType, 1), true);
        // The report comes after the tile is filled, so a recruit on the last free tile no longer
        // raises the empty-tile event.
        TileValueChanged();
        return;
    }
}

void TileManager::SubscribeEmptyTileIsAvailableEvent(const Action<>& action) {
    _emptyTileIsAvailable.Subscribe(action);
}

void TileManager::SubscribeBoardChangedEvent(const Action<>& action) { _boardChanged.Subscribe(action); }

std::vector<Transform*> TileManager::GetTransformsOfSoldiers(SoldierValue soldierValue) const {
    std::vector<Transform*> transforms;
    for (Tile* tile : _tilesList)
        if (tile->currentSoldierValue().CheckIsMatch(soldierValue)) transforms.push_back(&tile->transform());
    return transforms;
}
