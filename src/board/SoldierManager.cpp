/*
 * Reads, checks and writes the player's board as one text entry a tile, and derives the highest
 * Warrior and Archer levels from it. On a level load the grid goes to the TileManager together
 * with a callback, through which changed grids come back to be written whole. The card levels are
 * then worked out by reading the store again, not from the grid in hand. Every read of the board
 * passes the same damage check, so reading can also write.
 */
#include "board/SoldierManager.h"

#include <algorithm>
#include <optional>

#include "board/CardManager.h"
#include "board/SoldierLevels.h"
#include "core/GameManager.h"
#include "core/ResourcesManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Log.h"
#include "presentation/MessageManager.h"

namespace {
constexpr int kRows = TileManager::kRows;
constexpr int kColumns = TileManager::kColumns;

// Why a saved tile cannot be what the game wrote, or nothing when it can.
std::optional<std::string> DamageOf(const std::string& key, const std::optional<std::string>& text,
                                    std::optional<SoldierValue>& value) {
    if (!text) return std::string("does not decipher");
    // Empty text counts as missing only when its key is absent. An empty entry under an existing
    // key goes on to Parse, which refuses it for having no ";".
    if (text->empty() && !SafePlayerPrefs::HasKey(key)) return std::string("is missing");
    value = SoldierValue::Parse(*text);
    if (!value) return "reads \"" + *text + "\", not a kind, \";\" and a decimal level";
    switch (value->soldierType) {
        case SoldierType::Null:
            // An empty tile's level means nothing; it is kept as it was saved.
            return std::nullopt;
        case SoldierType::Warrior:
        case SoldierType::Archer: {
            const std::int32_t highest = MaxSoldierLevel(value->soldierType);
            // Parse takes any 32-bit level, so the range is checked here: with a highest level of
            // 10, "Warrior;10" passes while "Warrior;11" and "Warrior;-3" are damage.
            if (value->soldierLevel < 1 || value->soldierLevel > highest)
                return "reads \"" + *text + "\", a level outside 1 to " + std::to_string(highest);
            return std::nullopt;
        }
        case SoldierType::Dragon:
            break;
    }
    return "reads \"" + *text + "\": a Dragon never stands on the player's board";
}
}  // namespace

void SoldierManager::Awake() {
    // Tile (0,0) stands for the whole board, because WriteBoard saves every tile. If only other
    // entries are absent, the board is not started afresh; those tiles are repaired as damage.
    if (!SafePlayerPrefs::HasKey(TileKey(0, 0))) {
        BoardGrid grid;
        for (auto& row : grid) row.fill(SoldierValue(SoldierType::Null, 0));
        grid[1][2] = SoldierValue(SoldierType::Warrior, 1);
        WriteBoard(grid);
    }
    // Must follow the first-run write: it reads the whole board and would otherwise warn of every
    // absent entry and save an empty board. The levels found here are the baseline for later card
    // messages.
    UpdateCards(false);
    if (GameManager* gm = GameManager::Instance())
        gm->SubscribeEvents(GameEventType::LoadLevel, Action<>::Bind(this, &SoldierManager::LoadLevel));
}

std::string SoldierManager::TileKey(int row, int column) {
    return "Tile(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

void SoldierManager::LoadLevel() {
    if (!tileManager) return;
    tileManager->Init(GetTileSoldierValue(),
                      TileManager::TileValueChangedAction::Bind(this, &SoldierManager::SaveTileSoldierValue));
}

SoldierManager::BoardGrid SoldierManager::GetTileSoldierValue() {
    BoardGrid grid;
    bool damaged = false;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const std::string key = TileKey(r, c);
            std::optional<SoldierValue> value;
            if (const auto damage = DamageOf(key, SafePlayerPrefs::GetString(key), value)) {
                Log::Warn("saved board entry \"{}\" {}; the tile is empty", key, *damage);
                grid[r][c] = SoldierValue(SoldierType::Null, 1);
                damaged = true;
            } else {
                // Safe to dereference only because DamageOf returns nothing solely after a
                // successful parse.
                grid[r][c] = *value;
            }
        }
    }
    // Saved again at once, so that the damage is reported once and the store holds a whole board.
    if (damaged) WriteBoard(grid);
    return grid;
}

void SoldierManager::WriteBoard(const BoardGrid& grid) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) SafePlayerPrefs::SetString(TileKey(r, c), grid[r][c].ToString());
}

void SoldierManager::SaveTileSoldierValue(const BoardGrid& grid) {
    // Written first, since UpdateCards reads the levels from the store and would otherwise see the
    // board before this change.
    WriteBoard(grid);
    UpdateCards(true);
}

void SoldierManager::UpdateCards(bool showNewCardMessage) {
    const BoardGrid grid = GetTileSoldierValue();
    // Starting at 1 gives a kind that is absent from the board level 1, not 0.
    std::int32_t warriorHighest = 1;
    std::int32_t archerHighest = 1;
    for (const auto& row : grid) {
        for (const SoldierValue& value : row) {
            if (value.soldierType == SoldierType::Archer) archerHighest = std::max(archerHighest, value.soldierLevel);
            if (value.soldierType == SoldierType::Warrior)
                warriorHighest = std::max(warriorHighest, value.soldierLevel);
        }
    }
    // Compares with the levels of the previous update, so it has to run before they are
    // overwritten below. If the highest Warrior goes from 3 to 4, the level 4 card is announced.
    if (showNewCardMessage) {
        if (warriorHighest > _warriorLevel) ShowNewCard(SoldierType::Warrior, warriorHighest);
        if (archerHighest > _archerLevel) ShowNewCard(SoldierType::Archer, archerHighest);
    }
    _warriorLevel = warriorHighest;
    _archerLevel = archerHighest;
    if (cardManager) cardManager->UpdateCards(warriorHighest, archerHighest);
}

// A merge that made a stronger soldier than the board ever held announces its card.
void SoldierManager::ShowNewCard(SoldierType soldierType, std::int32_t level) {
    if (MessageManager* messages = MessageManager::Instance())
        messages->ShowNewCard(ResourcesManager::GetSoldier(soldierType, level), level);
}
