/*
 * Compares what DragHints foretells with what the tile manager then does. Each case lays out a
 * fresh board of three rows and five columns from "kind;level" strings, picks up the soldier on
 * tile (0, 0), chooses a target, asks for the forecast and only then drops. A second test asks,
 * for every tile of one board, whether it could merge with a given soldier.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/SoldierLevels.h"
#include "scenes/DragHints.h"

namespace {
// What the drag's hints foretell is what the board then does: a hint that says merge over a drop
// that swaps would send the player the wrong way.
class DragHintsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Build();
        Frames(1);
    }
    // The change callback is empty because the tests read the tiles themselves.
    void Show(const Rows& rows) {
        refs.tileManager->Init(GridOf(rows), TileManager::TileValueChangedAction([](const TileManager::BoardGrid&) {}));
    }
};

// Built from the level limit, so the cases follow if it changes. It lives as long as the program,
// which keeps the c_str() pointers in the case tables valid.
const std::string kMax = "Warrior;" + std::to_string(kMaxWarriorLevel);
}  // namespace

TEST_F(DragHintsTest, TheTargetsLookForetellsWhatTheDropDoes) {
    using D = DragHints::Drop;
    struct Case {
        const char* name;
        const char* dragged;  // on tile (0, 0)
        const char* target;   // on tile (0, 1)
        int toColumn;         // the drop target in row 0
        D drop;
    };
    // In the second case column 0 is both start and target, so the Warrior on tile (0, 1) is only
    // a bystander.
    const std::vector<Case> cases = {
        {"onto an empty tile", "Warrior;2", "Null;0", 1, D::Move},
        {"back onto its own tile", "Archer;4", "Warrior;1", 0, D::Move},
        {"onto another kind", "Warrior;2", "Archer;2", 1, D::Swap},
        {"onto another level", "Warrior;2", "Warrior;3", 1, D::Swap},
        {"onto an equal soldier", "Archer;3", "Archer;3", 1, D::Merge},
        {"onto an equal soldier at the highest level", kMax.c_str(), kMax.c_str(), 1, D::Refused},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Show({{{k.dragged, k.target, "Null;0", "Null;0", "Null;0"},
               {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
               {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"}}});
        Transform* held = nullptr;
        // Reading the value also starts the drag: it makes this tile the dragStartTile asserted
        // below, so it has to come before a target is selected.
        const std::optional<SoldierValue> picked =
            refs.tileManager->GetTileSoldierValue(TileAt(0, 0)->transform().position(), held);
        ASSERT_TRUE(picked.has_value());
        refs.tileManager->SelectClosestTile(TileAt(0, k.toColumn)->transform().position());
        ASSERT_EQ(refs.tileManager->dragStartTile(), TileAt(0, 0));
        ASSERT_EQ(refs.tileManager->dropTarget(), TileAt(0, k.toColumn));
        const D foretold = DragHints::DropOf(*picked, *TileAt(0, 0), *TileAt(0, k.toColumn));
        EXPECT_EQ(foretold, k.drop);

        // Copied before the drop, which may overwrite the tile; the swap and refused branches need
        // the soldier that stood there.
        const SoldierValue target = TileAt(0, k.toColumn)->currentSoldierValue();
        refs.tileManager->UnselectCurrentSoldier(*picked);
        const std::string start = TileAt(0, 0)->currentSoldierValue().ToString();
        const std::string end = TileAt(0, k.toColumn)->currentSoldierValue().ToString();
        switch (foretold) {
            case D::Move:
                // The start tile is not checked for emptiness, because a soldier put back on its
                // own tile still stands there.
                EXPECT_EQ(end, picked->ToString());
                break;
            case D::Swap:
                EXPECT_EQ(start, target.ToString());
                EXPECT_EQ(end, picked->ToString());
                break;
            case D::Merge:
                // A merge leaves "Null;1" behind, not the "Null;0" used to lay out empty tiles.
                // Two Archers of level 3 become one of level 4 on the target.
                EXPECT_EQ(start, "Null;1");
                EXPECT_EQ(end, SoldierValue(picked->soldierType, picked->soldierLevel + 1).ToString());
                break;
            case D::Refused:
                EXPECT_EQ(start, picked->ToString());
                EXPECT_EQ(end, target.ToString());
                break;
        }
    }
}

TEST_F(DragHintsTest, OnlyEqualSoldiersBelowTheirHighestLevelCanTakeTheOneInHand) {
    // Two Warriors of the highest level are present, so an empty takeMax comes from the limit and
    // not from the lack of an equal partner.
    Show({{{"Warrior;2", "Warrior;2", "Archer;2", "Warrior;3", kMax.c_str()},
           {"Null;0", "Warrior;2", "Null;0", "Null;0", kMax.c_str()},
           {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"}}});
    std::vector<Tile*> takeTwo, takeMax;
    for (Tile* t : refs.tileManager->tiles()) {
        if (DragHints::CanMerge(SoldierValue(SoldierType::Warrior, 2), *t)) takeTwo.push_back(t);
        if (DragHints::CanMerge(*SoldierValue::Parse(kMax), *t)) takeMax.push_back(t);
    }
    // Tile (0, 0) counts too, as CanMerge is given a value and a tile but not where the soldier
    // came from. Archer;2 fails on kind and Warrior;3 on level. The comparison also fixes the
    // order of tiles(), row by row.
    EXPECT_EQ(takeTwo, (std::vector<Tile*>{TileAt(0, 0), TileAt(0, 1), TileAt(1, 1)}));
    EXPECT_TRUE(takeMax.empty()) << "soldiers at their highest level merge with none";
}
