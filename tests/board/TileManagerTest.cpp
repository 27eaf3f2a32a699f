/*
 * Exercises the tile manager's rules for dragging, highlighting, recruiting and searching, with
 * its change reports collected in a vector. Show lays out a board and attaches the collecting
 * callback; a test then calls the manager and compares the live tiles with the reports. A drag
 * runs in a fixed order: GetTileSoldierValue picks up, SelectClosestTile moves the target
 * highlight, UnselectCurrentSoldier drops.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/SoldierAnimationController.h"
#include "board/SoldierLevels.h"

namespace {
// The board with its change report caught here rather than saved, so that each report is seen.
class TileManagerTest : public BoardFixture {
protected:
    // The board is built in the normal way first, since Show initialises an existing tile manager
    // again instead of making one.
    void SetUp() override {
        BoardFixture::SetUp();
        Build();
        Frames(1);
    }
    // Lays out the rows and replaces the change callback. Reports are cleared before and once more
    // after Init, so that a report caused by the layout itself does not count as one from the
    // test.
    void Show(const Rows& rows) {
        reports.clear();
        refs.tileManager->Init(GridOf(rows),
                               TileManager::TileValueChangedAction([this](const TileManager::BoardGrid& g) {
                                   // Flattens a report in the same row order as Flat and
                                   // LiveBoard, so the three can be compared directly.
                                   std::vector<std::string> flat;
                                   for (const auto& row : g)
                                       for (const SoldierValue& v : row) flat.push_back(v.ToString());
                                   reports.push_back(flat);
                               }));
        reports.clear();
    }
    // Gives the last request sent to the tile's current soldier. The result says something about
    // the board just when the tile holds a soldier, because an emptied tile keeps its last one.
    SoldierAnimationType AnimationOf(int r, int c) const {
        return TileAt(r, c)->currentSoldierAnimationController()->currentSoldierAnimationType();
    }

    // One entry per report, each a full board of 15 strings, so both the number and the content of
    // the reports can be checked.
    std::vector<std::vector<std::string>> reports;
};

// Lives as long as the program, so the c_str() pointers taken from it in the table below stay
// valid.
const std::string kMax = "Warrior;" + std::to_string(kMaxWarriorLevel);
}  // namespace

TEST_F(TileManagerTest, DropRules) {
    struct Case {
        const char* name;
        const char* dragged;                   // on tile (0, 0)
        const char* target;                    // on tile (0, 1)
        int toColumn;                          // the drop target in row 0
        std::string start;                     // tile (0, 0) after the drop
        std::string end;                       // tile (0, 1) after the drop
        SoldierAnimationType startAnimation;   // requested last on tile (0, 0)'s soldier, if it holds one
        SoldierAnimationType targetAnimation;  // requested last on tile (0, 1)'s soldier
    };
    using A = SoldierAnimationType;
    // Equal kind and level merge, anything else on the target swaps, and an empty target takes the
    // soldier. Two soldiers at the highest level match but stay apart: the dragged one falls back
    // and the other gets no request, hence Null. A source emptied by a move or merge becomes
    // Null;1, not Null;0.
    const std::vector<Case> cases = {
        {"move", "Warrior;2", "Null;0", 1, "Null;1", "Warrior;2", A::Null, A::Fall},
        {"swap by kind", "Warrior;2", "Archer;2", 1, "Archer;2", "Warrior;2", A::Fall, A::Fall},
        {"swap by level", "Warrior;2", "Warrior;3", 1, "Warrior;3", "Warrior;2", A::Fall, A::Fall},
        {"merge", "Warrior;2", "Warrior;2", 1, "Null;1", "Warrior;3", A::Null, A::Upgrade},
        {"refused merge at the highest level", kMax.c_str(), kMax.c_str(), 1, kMax, kMax, A::Fall, A::Null},
        {"own tile", "Archer;4", "Warrior;1", 0, "Archer;4", "Warrior;1", A::Fall, A::Null},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Show({{{k.dragged, k.target, "Warrior;5", "Null;0", "Null;1"},
               {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
               {"Null;0", "Null;0", "Null;0", "Null;0", "Archer;1"}}});
        vibrator.vibrations.clear();
        Transform* held = nullptr;
        const std::optional<SoldierValue> picked =
            refs.tileManager->GetTileSoldierValue(TileAt(0, 0)->transform().position(), held);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->ToString(), k.dragged);
        EXPECT_EQ(held, TileAt(0, 0)->currentSoldierTransform());
        // Picking up alone already suspends the soldier; the drop has to replace this request,
        // also when the soldier returns to its own tile.
        EXPECT_EQ(AnimationOf(0, 0), A::Suspended);

        // Slightly off the tile's centre, so that the target is found by nearness and not by an
        // exact hit.
        refs.tileManager->SelectClosestTile(TileAt(0, k.toColumn)->transform().position() + Vector3(0.3f, 0.0f, -0.2f));
        EXPECT_EQ(Highlighted(), std::vector<Tile*>{TileAt(0, k.toColumn)});
        refs.tileManager->UnselectCurrentSoldier(*picked);

        // The first five entries are row 0. resize fills indices 5 to 14 with Null;0, and index
        // 14, tile (2, 4), then gets its Archer, which no drop here may disturb.
        std::vector<std::string> expected = {k.start, k.end, "Warrior;5", "Null;0", "Null;1"};
        expected.resize(15, "Null;0");
        expected[14] = "Archer;1";
        EXPECT_EQ(LiveBoard(), expected);
        ASSERT_EQ(reports.size(), 1u) << "every drop reports the board once, also one that changed nothing";
        EXPECT_EQ(reports[0], expected);
        // The request last sent to each tile's soldier, where the tile still holds one.
        if (TileAt(0, 0)->currentSoldierValue().soldierType != SoldierType::Null) {
            EXPECT_EQ(AnimationOf(0, 0), k.startAnimation);
        }
        EXPECT_EQ(AnimationOf(0, 1), k.targetAnimation);
        EXPECT_TRUE(Highlighted().empty());
        ASSERT_FALSE(vibrator.vibrations.empty());
        // The drop ends with a buzz of 40. Moving the highlight adds shorter ones before it, so
        // just the last entry is checked.
        EXPECT_EQ(vibrator.vibrations.back(), 40);
    }
}

TEST_F(TileManagerTest, APickUpFindsNothingOnAnEmptyTileOrOffTheBoard) {
    Show(kFreshBoard);
    // The three places are an empty tile, a point half a unit beside the Warrior's tile and one
    // off the board. A pick-up needs a close hit, unlike a drop, which takes the nearest tile
    // however far away it is.
    for (const Vector3& where :
         {TileAt(0, 0)->transform().position(), TileAt(1, 2)->transform().position() + Vector3(0.5f, 0, 0),
          Vector3(0.0f, 0.0f, -10.0f)}) {
        // Starts as some other transform when there is a camera, so the check below shows that a
        // failed pick-up sets it to null and does not just leave it alone.
        Transform* held = refs.camera ? &refs.camera->transform() : nullptr;
        EXPECT_FALSE(refs.tileManager->GetTileSoldierValue(where, held).has_value());
        EXPECT_EQ(held, nullptr);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(LiveBoard(), Flat(kFreshBoard));
}

TEST_F(TileManagerTest, TheNearestTileIsTheTargetAndATieGoesToTheEarlierTile) {
    Show(kFreshBoard);
    vibrator.vibrations.clear();
    const Vector3 a = TileAt(1, 1)->transform().position();
    const Vector3 b = TileAt(1, 2)->transform().position();
    // The midpoint is equally far from both tiles, so a later tile has to be strictly nearer to
    // win. The shift of 0.01 in the next step is enough for that.
    refs.tileManager->SelectClosestTile((a + b) * 0.5f);
    EXPECT_EQ(Highlighted(), std::vector<Tile*>{TileAt(1, 1)});
    refs.tileManager->SelectClosestTile((a + b) * 0.5f + Vector3(0.01f, 0, 0));
    EXPECT_EQ(Highlighted(), std::vector<Tile*>{TileAt(1, 2)});
    refs.tileManager->SelectClosestTile(b + Vector3(0.2f, 0, 0));
    // Far off the board the nearest tile still takes the drop.
    refs.tileManager->SelectClosestTile(Vector3(40.0f, 0.0f, 40.0f));
    EXPECT_EQ(Highlighted(), std::vector<Tile*>{TileAt(2, 4)});
    // A small buzz each time the highlight moves to another tile, none while it stays.
    EXPECT_EQ(vibrator.vibrations, (std::vector<long>{25, 25, 25}));
}

TEST_F(TileManagerTest, RecruitsFillTheBoardInBoardOrder) {
    Show(kFreshBoard);
    int freeTileEvents = 0;
    // Counts how often a free tile is announced. Fourteen recruits fill the board, and the last
    // leaves no free tile, so 13 announcements are expected.
    refs.tileManager->SubscribeEmptyTileIsAvailableEvent(Action<>([&] { ++freeTileEvents; }));
    std::vector<std::string> expected = Flat(kFreshBoard);
    const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};  // the Warrior stands on 7
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Kinds alternate to show that the place depends on the first free tile and not on what is
        // recruited.
        const SoldierType kind = i % 2 == 0 ? SoldierType::Archer : SoldierType::Warrior;
        EXPECT_TRUE(refs.tileManager->CheckCanAddSoldier());
        refs.tileManager->AddSoldier(kind);
        expected[static_cast<std::size_t>(order[i])] = SoldierValue(kind, 1).ToString();
        // The whole board is compared after each recruit, so one that also disturbed an earlier
        // tile would be caught at that step.
        EXPECT_EQ(LiveBoard(), expected) << "recruit " << i;
        EXPECT_EQ(
            TileAt(order[i] / 5, order[i] % 5)->currentSoldierAnimationController()->currentSoldierAnimationType(),
            SoldierAnimationType::Fall);
    }
    EXPECT_EQ(reports.size(), order.size());
    EXPECT_EQ(freeTileEvents, static_cast<int>(order.size()) - 1) << "no free tile is announced once the board is full";
    // Callers can ask first, but AddSoldier must also hold on its own: on a full board it does
    // nothing and makes no report.
    EXPECT_FALSE(refs.tileManager->CheckCanAddSoldier());
    refs.tileManager->AddSoldier(SoldierType::Warrior);
    EXPECT_EQ(reports.size(), order.size()) << "a recruit on a full board changes and reports nothing";
    EXPECT_EQ(LiveBoard(), expected);
}

// The result holds the tiles' transforms, not those of the soldiers. Kind and level must both
// match, so the Warrior 2 on (1, 0) is left out, and a value found nowhere gives an empty list.
TEST_F(TileManagerTest, TransformsOfSoldiersAreTheTilesHoldingThatValueInBoardOrder) {
    Show({{{"Null;0", "Warrior;1", "Null;0", "Archer;1", "Null;0"},
           {"Warrior;2", "Null;0", "Null;0", "Null;0", "Warrior;1"},
           {"Null;0", "Warrior;1", "Null;0", "Null;0", "Null;0"}}});
    EXPECT_EQ(
        refs.tileManager->GetTransformsOfSoldiers(SoldierValue(SoldierType::Warrior, 1)),
        (std::vector<Transform*>{&TileAt(0, 1)->transform(), &TileAt(1, 4)->transform(), &TileAt(2, 1)->transform()}));
    EXPECT_TRUE(refs.tileManager->GetTransformsOfSoldiers(SoldierValue(SoldierType::Archer, 3)).empty());
}
