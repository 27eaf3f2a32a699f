/*
 * Checks what a recruit costs, how it is paid for and when the recruit buttons show, by tapping
 * them in a running scene. A test writes saved strings (coins, counts, tiles) before Start, so
 * that the scene comes up on them, then taps and compares the saved strings and the objects on
 * screen with what it expects. Adverts take two steps: RewardedReady before the tap, then
 * CloseAdvert, whose argument decides whether soldiers arrive.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "board/ManagerAddingSoldier.h"
#include "board/SoldierType.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "support/GameSceneFixture.h"

namespace {
class RecruitTest : public GameSceneFixture {
protected:
    ManagerAddingSoldier* recruits() const { return scene->Find<ManagerAddingSoldier>(); }
    // Counts from the saved board, not the live tiles. rfind at position 0 is a prefix test, so a
    // tile emptied to "Null;1" is free just like "Null;0"; other text counts as a soldier.
    int SoldiersOnBoard() const {
        int n = 0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) n += Saved("Tile(" + std::to_string(r) + "," + std::to_string(c) + ")").rfind("Null", 0) == 0 ? 0 : 1;
        return n;
    }
    // A player past the tutorial, whose recruit buttons show whenever a tile is free.
    static void TutorialFinished() { SafePlayerPrefs::SetString("Tutorial", "6"); }
};
}  // namespace

TEST_F(RecruitTest, PricesRiseByKindIndependentlyAndTheBadgeShowsExactlyWhenCoinsFallShort) {
    TutorialFinished();
    Start();
    EXPECT_EQ(TextOf("WarriorPriceText"), "50");
    EXPECT_EQ(TextOf("ArcherPriceText"), "50");
    EXPECT_FALSE(Named("WarriorAdObject")->activeSelf());
    EXPECT_FLOAT_EQ(Named("WarriorCoinBarValue")->GetComponent<Image>()->fillAmount(), 1.0f);
    Click("WarriorButton");  // 100 coins pay 50
    EXPECT_EQ(Saved("Coin"), "50");
    EXPECT_EQ(Saved("WarriorCount"), "1");
    EXPECT_EQ(TextOf("WarriorPriceText"), "300");
    EXPECT_EQ(TextOf("ArcherPriceText"), "50");
    // The 50 coins left fall short of the Warrior's 300 but equal the Archer's 50, so the two
    // badges differ.
    EXPECT_TRUE(Named("WarriorAdObject")->activeSelf());
    EXPECT_FALSE(Named("ArcherAdObject")->activeSelf()) << "exactly the price left is enough";
    Click("ArcherButton");
    EXPECT_EQ(Saved("Coin"), "0");
    // A fresh board already holds one Warrior; the two purchases add one each.
    EXPECT_EQ(SoldiersOnBoard(), 3);
    EXPECT_TRUE(Named("ArcherAdObject")->activeSelf());
    EXPECT_EQ(recruits()->TotalAddedSoldiersCount(), 2);
    // The successive prices of one kind.
    for (auto [count, price] : std::vector<std::pair<const char*, int>>{{"0", 50}, {"1", 300}, {"2", 450}, {"5", 900}}) {
        // Written straight to the store after Start, so the price has to follow the saved count.
        // After the first 50, the listed prices fit 150 * (count + 1): a count of 5 gives 900.
        SafePlayerPrefs::SetString("ArcherCount", count);
        EXPECT_EQ(recruits()->GetPrice(SoldierType::Archer), price) << count;
    }
}

TEST_F(RecruitTest, WithoutTheCoinsAnAdvertBringsTwoSoldiersWhichCountOnlyWhenPlaced) {
    SafePlayerPrefs::SetString("Coin", "10");
    TutorialFinished();
    Start();
    RewardedReady();
    Click("WarriorButton");
    EXPECT_EQ(Saved("Coin"), "10") << "nothing is charged";
    EXPECT_EQ(Saved("WarriorCount"), "0") << "nothing comes before the advert pays";
    CloseAdvert(true);
    EXPECT_EQ(SoldiersOnBoard(), 3);
    EXPECT_EQ(Saved("WarriorCount"), "2");
    EXPECT_EQ(TextOf("WarriorPriceText"), "450");

    // A closed advert gives nothing.
    RewardedReady();
    Click("ArcherButton");
    CloseAdvert(false);
    EXPECT_EQ(Saved("ArcherCount"), "0");

    // One tile left: the advert places one soldier and counts one.
    for (int i = 0; i < 11; ++i) scene->Find<TileManager>()->AddSoldier(SoldierType::Archer);
    // The eleven went in through the board itself, which leaves ArcherCount at 0, so the 1
    // expected below comes from the advert alone. 3 + 11 = 14 leaves one tile free.
    ASSERT_EQ(SoldiersOnBoard(), 14);
    RewardedReady();
    Click("ArcherButton");
    CloseAdvert(true);
    EXPECT_EQ(SoldiersOnBoard(), 15);
    EXPECT_EQ(Saved("ArcherCount"), "1");
    EXPECT_FALSE(Named("WarriorButton")->activeSelf()) << "a full board hides both buttons";
    EXPECT_FALSE(Named("ArcherButton")->activeSelf());
}

TEST_F(RecruitTest, EditedCountsNeverMakeAPriceNegativeAndDamagedOnesStartAgain) {
    SafePlayerPrefs::SetString("WarriorCount", std::to_string(std::numeric_limits<std::int32_t>::max()));
    SafePlayerPrefs::SetString("ArcherCount", "lots");
    // The warning count is a running total, hence the baseline. One more is expected: "lots" is no
    // number, while the largest 32-bit value is a valid count.
    const int warnings = Log::WarningCount();
    Start();
    // A price that grows with this count would leave the 32-bit range, so it has to stop at the
    // maximum.
    EXPECT_EQ(recruits()->GetPrice(SoldierType::Warrior), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Saved("ArcherCount"), "0");
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_EQ(recruits()->TotalAddedSoldiersCount(), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(Named("WarriorAdObject")->activeSelf());
}

TEST_F(RecruitTest, AFullBoardLoadedAtLaunchHidesBothButtonsUntilAMergeFreesATile) {
    // The saved board of a late game, every tile taken: a tap on a recruit button would do nothing,
    // so neither may show from the first frame; the hint in their place says why.
    TutorialFinished();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            SafePlayerPrefs::SetString("Tile(" + std::to_string(r) + "," + std::to_string(c) + ")",
                                       c < 2 ? "Warrior;3" : "Archer;2");
    Start();
    Frames(1);
    EXPECT_FALSE(Named("WarriorButton")->activeSelf());
    EXPECT_FALSE(Named("ArcherButton")->activeSelf());
    EXPECT_TRUE(Named("BoardFullHint")->activeSelf());

    // Two equal Warriors merge: a tile is free, the buttons come back and the hint goes.
    TileManager* board = scene->Find<TileManager>();
    Transform* held = nullptr;
    const std::optional<SoldierValue> picked = board->GetTileSoldierValue(board->GetTile(0, 0)->transform().position(), held);
    // Pick up, choose a target, drop: the order a drag follows. The drop needs the picked value,
    // so the test stops here if there is none.
    ASSERT_TRUE(picked.has_value());
    board->SelectClosestTile(board->GetTile(0, 1)->transform().position());
    board->UnselectCurrentSoldier(*picked);
    Frames(1);
    EXPECT_EQ(Saved("Tile(0,1)"), "Warrior;4");
    EXPECT_TRUE(Named("WarriorButton")->activeSelf());
    EXPECT_TRUE(Named("ArcherButton")->activeSelf());
    EXPECT_FALSE(Named("BoardFullHint")->activeSelf());
}
