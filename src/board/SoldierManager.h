#pragma once
#include <cstdint>
#include <string>

#include "board/TileManager.h"
#include "platform/scene/Component.h"

class CardManager;

// Keeps the player's board in the protected save store, one entry "Tile(r,c)" a tile holding
// "Kind;level", and hands it to the board at every level load; every change the board reports is
// saved whole at once. From the saved board it follows the highest level of each kind, which
// unlocks the soldier cards. A new player starts with one Warrior of level 1 in the middle.
class SoldierManager : public Component {
public:
    // Writes the first-run board when there is none, sets the cards' locks without any message, and
    // subscribes to the level load.
    void Awake() override;

    // The saved entry of tile (row, column): "Tile(1,2)".
    static std::string TileKey(int row, int column);

    std::int32_t warriorLevel() const { return _warriorLevel; }
    std::int32_t archerLevel() const { return _archerLevel; }

    // Scene design.
    TileManager* tileManager = nullptr;
    CardManager* cardManager = nullptr;

private:
    using BoardGrid = TileManager::BoardGrid;

    // The saved board. A damaged entry reads as an empty tile, with one warning naming it, and the
    // board is then saved again whole so that the damage is gone.
    BoardGrid GetTileSoldierValue();
    void SaveTileSoldierValue(const BoardGrid& grid);
    void UpdateCards(bool showNewCardMessage);
    void LoadLevel();
    void ShowNewCard(SoldierType soldierType, std::int32_t level);
    static void WriteBoard(const BoardGrid& grid);

    std::int32_t _warriorLevel = 1;
    std::int32_t _archerLevel = 1;
};
