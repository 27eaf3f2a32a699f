#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "board/SoldierManager.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "core/GameManager.h"
#include "platform/scene/Log.h"
#include "platform/scene/Transform.h"
#include "presentation/HandDragManager.h"
#include "presentation/TutorialManager.h"
#include "support/GameSceneFixture.h"

namespace {
// What the tutorial shows, in this order: the attack, Archer and Warrior buttons, their three
// hands, and the dragging hand.
using Shown = std::array<bool, 7>;
constexpr Shown kAttack{true, false, false, true, false, false, false};
constexpr Shown kArcher{false, true, false, false, true, false, false};
constexpr Shown kWarrior{false, false, true, false, false, true, false};
constexpr Shown kMerge{false, false, false, false, false, false, true};
constexpr Shown kFinished{true, true, true, false, false, false, false};

class TutorialTest : public GameSceneFixture {
protected:
    TutorialManager* tutorial() const { return scene->Find<TutorialManager>(); }
    HandDragManager* hand() const { return scene->Find<HandDragManager>(); }
    TileManager* tiles() const { return scene->Find<TileManager>(); }
    Transform* TileAt(int r, int c) const { return &tiles()->GetTile(r, c)->transform(); }

    Shown Visible() const {
        Shown s{};
        const char* names[] = {"AttackButton",           "ArcherButton",           "WarriorButton",
                               "AttackButtonHandObject", "ArcherButtonHandObject", "WarriorButtonHandObject",
                               "HandTransform"};
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = Named(names[i])->activeInHierarchy();
        return s;
    }
    // A whole saved board: the new player's lone Warrior in the middle, plus the given tiles.
    static void SaveBoard(const std::map<std::pair<int, int>, std::string>& soldiers) {
        for (int r = 0; r < TileManager::kRows; ++r)
            for (int c = 0; c < TileManager::kColumns; ++c) {
                const auto found = soldiers.find({r, c});
                SafePlayerPrefs::SetString(SoldierManager::TileKey(r, c),
                                           found != soldiers.end() ? found->second : "Null;0");
            }
    }
    // Closes the game and starts it again on the same save file.
    void Restart() {
        ReopenStore();
        NewScene();
        Start();
    }
    // The attack button's fight to its end, the reward collected and the next level loaded.
    void Fight() {
        Click("AttackButton");
        for (int i = 0; i < 60 * 60 && GameManager::Instance()->isPlaying(); ++i) Frames(1);
        ASSERT_FALSE(GameManager::Instance()->isPlaying()) << "the fight never ended";
        Frames(160);  // the reward panel comes 2.5 s after the result
        Click("CollectButton");
        Frames(130);  // the next level 2 s after the collect
        ASSERT_EQ(GameManager::Instance()->gameStatus(), GameManager::GameStatus::Idle);
    }
    // A soldier dropped by the board's own rules (move, swap or merge).
    void Drop(int r1, int c1, int r2, int c2) {
        Transform* held = nullptr;
        const auto value = tiles()->GetTileSoldierValue(TileAt(r1, c1)->position(), held);
        ASSERT_TRUE(value.has_value()) << "nothing to pick up on (" << r1 << "," << c1 << ")";
        tiles()->SelectClosestTile(TileAt(r2, c2)->position());
        tiles()->UnselectCurrentSoldier(*value);
    }
    void ExpectHandBetween(Transform* from, Transform* to) {
        ASSERT_TRUE(hand()->isDragging());
        EXPECT_EQ(hand()->startTransform(), from);
        EXPECT_EQ(hand()->endTransform(), to);
    }
};
}  // namespace

TEST_F(TutorialTest, AFirstRunShowsOnlyTheAttackButtonWithItsHandAndTheFightSavesTheNextStep) {
    Start();
    EXPECT_EQ(Saved("Tutorial"), "0");
    EXPECT_EQ(Visible(), kAttack);
    EXPECT_TRUE(GameManager::Instance()->isInTutorial());
    Click("AttackButton");
    EXPECT_EQ(Saved("Tutorial"), "1") << "the step is saved as the fight starts";
    EXPECT_EQ(tutorial()->tutorialNumber(), 1);
}

TEST_F(TutorialTest, EverySavedStepShowsExactlyItsObjectsAtStart) {
    const std::vector<std::pair<const char*, Shown>> cases = {
        {"0", kAttack}, {"1", kArcher}, {"2", kAttack},   {"3", kWarrior},
        {"4", kMerge},  {"5", kAttack}, {"6", kFinished},
    };
    for (const auto& [step, shown] : cases) {
        SCOPED_TRACE(step);
        ReopenStore();
        NewScene();
        SafePlayerPrefs::SetString("Tutorial", step);
        SaveBoard({{{0, 3}, "Warrior;1"}, {{1, 2}, "Warrior;1"}});
        Start();
        EXPECT_EQ(Visible(), shown);
        EXPECT_EQ(GameManager::Instance()->isInTutorial(), std::string(step) != "6");
        EXPECT_EQ(Saved("Tutorial"), step);
        if (std::string(step) == "4") ExpectHandBetween(TileAt(0, 3), TileAt(1, 2));
    }
}

// A first-time player through every step, the game closed and started again after each action.
TEST_F(TutorialTest, EachActionAdvancesOneStepAndEveryStepResumesAfterARestart) {
    Start();
    Fight();
    EXPECT_EQ(Saved("Tutorial"), "1");
    Restart();
    EXPECT_EQ(Visible(), kArcher);

    Click("ArcherButton");
    EXPECT_EQ(Saved("Tutorial"), "2");
    EXPECT_EQ(Visible(), kAttack);
    // While the tutorial runs the recruit buttons keep their prices up to date, but stay hidden
    // though a tile is free.
    EXPECT_EQ(TextOf("ArcherPriceText"), "300");
    Restart();
    EXPECT_EQ(Visible(), kAttack);

    Fight();
    EXPECT_EQ(Saved("Tutorial"), "3");
    Restart();
    EXPECT_EQ(Visible(), kWarrior);

    Click("WarriorButton");
    EXPECT_EQ(Saved("Tutorial"), "4");
    EXPECT_EQ(Visible(), kMerge);
    // The first recruit lands on (0,0), the Archer's; the Warrior on (0,1).
    ExpectHandBetween(TileAt(0, 1), TileAt(1, 2));
    Restart();
    EXPECT_EQ(Visible(), kMerge);
    ExpectHandBetween(TileAt(0, 1), TileAt(1, 2));

    Drop(0, 1, 1, 2);
    EXPECT_EQ(Saved("Tile(1,2)"), "Warrior;2");
    EXPECT_EQ(Saved("Tutorial"), "5");
    EXPECT_FALSE(hand()->isDragging());
    EXPECT_EQ(Visible(), kAttack);
    Restart();
    EXPECT_EQ(Visible(), kAttack);

    Fight();
    EXPECT_EQ(Saved("Tutorial"), "6");
    EXPECT_EQ(Visible(), kFinished);
    EXPECT_FALSE(GameManager::Instance()->isInTutorial());
    Restart();
    EXPECT_EQ(Visible(), kFinished);
    EXPECT_FALSE(GameManager::Instance()->isInTutorial());
}

TEST_F(TutorialTest, SoldiersFromAnAdvertAtTheRecruitStepsDoNotAdvance) {
    for (const auto& [step, button, count] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"1", "ArcherButton", "ArcherCount"}, {"3", "WarriorButton", "WarriorCount"}}) {
        SCOPED_TRACE(step);
        ReopenStore();
        NewScene();
        SafePlayerPrefs::SetString("Tutorial", step);
        SafePlayerPrefs::SetString("Coin", "10");
        Start();
        const Shown shown = Visible();
        RewardedReady();
        Click(button);
        CloseAdvert(true);
        EXPECT_EQ(Saved(count), "2") << "the advert's two soldiers came";
        EXPECT_EQ(Saved("Tutorial"), step);
        EXPECT_EQ(Visible(), shown);
    }
}

TEST_F(TutorialTest, AFinishedTutorialStaysFinishedThroughPurchasesMergesAndFights) {
    SafePlayerPrefs::SetString("Tutorial", "6");
    Start();
    Click("WarriorButton");
    Drop(0, 0, 1, 2);
    EXPECT_EQ(Saved("Tile(1,2)"), "Warrior;2");
    Fight();
    EXPECT_EQ(Saved("Tutorial"), "6");
    EXPECT_EQ(Visible(), kFinished);
    EXPECT_FALSE(GameManager::Instance()->isInTutorial());
}

TEST_F(TutorialTest, TheMergeStepWithoutTwoLevelOneWarriorsGoesOnToTheNextFight) {
    const std::vector<std::pair<const char*, std::map<std::pair<int, int>, std::string>>> boards = {
        {"merged already", {{{1, 2}, "Warrior;2"}}},
        {"one left", {{{1, 2}, "Warrior;1"}, {{0, 0}, "Archer;1"}}},
        {"none", {}},
    };
    for (const auto& [what, board] : boards) {
        SCOPED_TRACE(what);
        ReopenStore();
        NewScene();
        SafePlayerPrefs::SetString("Tutorial", "4");
        SaveBoard(board);
        Start();
        EXPECT_EQ(Saved("Tutorial"), "5");
        EXPECT_EQ(Visible(), kAttack);
        EXPECT_FALSE(hand()->isDragging());
    }
}

TEST_F(TutorialTest, TheDraggingHandFollowsTheWarriorsAcrossTheBoard) {
    SafePlayerPrefs::SetString("Tutorial", "4");
    SaveBoard({{{0, 0}, "Warrior;1"}, {{0, 1}, "Archer;1"}, {{1, 2}, "Warrior;1"}});
    Start();
    ExpectHandBetween(TileAt(0, 0), TileAt(1, 2));
    Frames(60);  // part way through a pass

    // A Warrior moved to an empty tile: the hand starts a new pass from the first Warrior in board
    // order to the second.
    Drop(0, 0, 2, 4);
    ExpectHandBetween(TileAt(1, 2), TileAt(2, 4));
    EXPECT_EQ(Named("HandTransform")->transform().position(), TileAt(1, 2)->position());
    // Swapped with the Archer: the Warrior now stands on (0,1).
    Drop(2, 4, 0, 1);
    ExpectHandBetween(TileAt(0, 1), TileAt(1, 2));
    // A move that leaves the two Warriors where they were keeps the pass going.
    Frames(30);
    const Vector3 midway = Named("HandTransform")->transform().position();
    Drop(2, 4, 2, 3);
    EXPECT_EQ(Named("HandTransform")->transform().position(), midway);
    EXPECT_EQ(Saved("Tutorial"), "4");
    EXPECT_EQ(Visible(), kMerge);
}

TEST_F(TutorialTest, ADamagedStepIsRepairedWithOneWarning) {
    const std::vector<std::tuple<const char*, const char*, Shown>> cases = {
        {"-2", "0", kAttack},    {"7", "6", kFinished}, {"2147483647", "6", kFinished},
        {"three", "0", kAttack}, {"", "0", kAttack},
    };
    for (const auto& [damaged, repaired, shown] : cases) {
        SCOPED_TRACE(damaged);
        ReopenStore();
        NewScene();
        SafePlayerPrefs::SetString("Tutorial", damaged);
        const int warnings = Log::WarningCount();
        Start();
        EXPECT_EQ(Saved("Tutorial"), repaired);
        EXPECT_EQ(Log::WarningCount(), warnings + 1);
        EXPECT_EQ(Visible(), shown);
    }
}
