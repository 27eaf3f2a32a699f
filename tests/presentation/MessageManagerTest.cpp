/*
 * Runs the whole game scene from a saved level and checks when the message panels open, what they
 * show and how they close. Delays are tested by counting frames on both sides of the expected
 * moment, usually 59 frames with nothing shown and then 2 more with the panel up. The later tests
 * switch the fixture's network off and on to follow the no-internet notice, whose behaviour
 * changes at level 3. Each test calls StartOn first, since it starts the scene and fills in
 * messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/SoldierScriptableObject.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/GameManager.h"
#include "core/ResourcesManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "presentation/MessageManager.h"
#include "rewards/AbbreviatedNumber.h"
#include "support/GameSceneFixture.h"

namespace {

class MessageManagerTest : public GameSceneFixture {
protected:
    // The saved numbers have to be written before Start, so that the scene comes up on the wanted
    // level.
    void StartOn(int mainLevel) {
        SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(mainLevel));
        SafePlayerPrefs::SetString("LevelNumber", std::to_string(mainLevel));
        Start();
        // The house banner that may greet a launch is closed first, as a player closes it to play.
        if (Active("BannerPanelObject")) Click("BannerCloseButton");
        messages = MessageManager::Instance();
        ASSERT_NE(messages, nullptr);
    }
    // An object that is not found reads as not shown, so false covers both a closed panel and an
    // absent one.
    bool Active(const std::string& name) const { return Named(name) && Named(name)->activeInHierarchy(); }
    std::string Sprite(const std::string& name) const { return Named(name)->GetComponent<Image>()->sprite; }
    Animator* NoInternetIcon() const { return messages->noInternetIconAnimator; }

    MessageManager* messages = nullptr;
};

TEST_F(MessageManagerTest, TwoNewCardsWithinASecondShowTheLaterOneASecondAfterTheFirstRequest) {
    StartOn(1);
    const SoldierScriptableObject* warrior = ResourcesManager::GetSoldier(SoldierType::Warrior, 2);
    const SoldierScriptableObject* archer = ResourcesManager::GetSoldier(SoldierType::Archer, 3);
    ASSERT_NE(warrior, nullptr);
    ASSERT_NE(archer, nullptr);
    messages->ShowNewCard(warrior, 2);
    Frames(30);
    messages->ShowNewCard(archer, 3);
    // The card is filled at once; only its showing waits.
    EXPECT_EQ(TextOf("NewCard.LevelNumberText"), "Level 3");
    EXPECT_FALSE(Active("NewCardMessageObject"));
    // This makes 61 frames since the first request but only 31 since the second. A wait begun anew
    // by the second card would last until about frame 90, and the panel would still be closed
    // here.
    Frames(31);
    ASSERT_TRUE(Active("NewCardMessageObject"));
    // The picture, health and power are all compared with the Archer's asset, so nothing of the
    // Warrior's card may be left over.
    EXPECT_EQ(Sprite("NewCard.IconImage"), archer->SoldierSprite());
    EXPECT_EQ(TextOf("NewCard.HealthText"), AbbreviatedNumber::ToAbbreviation(archer->SoldierHealth()));
    EXPECT_EQ(TextOf("NewCard.PowerText"), AbbreviatedNumber::ToAbbreviation(archer->SoldierPower()));
    EXPECT_FALSE(Active("NewCard.LockedObject"));
    Click("NewCardCloseButton");
    EXPECT_FALSE(Active("NewCardMessageObject"));
}

TEST_F(MessageManagerTest, AFirstMergeToWarriorTwoAnnouncesItsCardASecondLater) {
    StartOn(1);
    TileManager* board = scene->Find<TileManager>();
    ASSERT_NE(board, nullptr);
    // The first-run Warrior stands in the middle; a second lands on the first free tile.
    board->AddSoldier(SoldierType::Warrior);
    // Runs past the one-second delay, so that a card wrongly asked for by the recruit would be
    // open by now.
    Frames(70);
    EXPECT_FALSE(Active("NewCardMessageObject")) << "a recruit of a level already held is no news";
    // The drop rules as a drag gives them: picked up at (0, 0), let go over (1, 2).
    Transform* held = nullptr;
    const auto value = board->GetTileSoldierValue(board->GetTile(0, 0)->transform().position(), held);
    ASSERT_TRUE(value.has_value());
    // The target tile has to be selected before the soldier is let go, because
    // UnselectCurrentSoldier is given only the soldier's value and no place.
    board->SelectClosestTile(board->GetTile(1, 2)->transform().position());
    board->UnselectCurrentSoldier(*value);
    // Confirms that two level 1 Warriors became one of level 2 on the target tile. No frame has
    // run since the drop, so the 59 below count from the merge.
    ASSERT_EQ(Saved("Tile(1,2)"), "Warrior;2");
    Frames(59);
    EXPECT_FALSE(Active("NewCardMessageObject"));
    Frames(2);
    ASSERT_TRUE(Active("NewCardMessageObject"));
    EXPECT_EQ(TextOf("NewCard.LevelNumberText"), "Level 2");
    EXPECT_EQ(Sprite("NewCard.IconImage"), ResourcesManager::GetSoldier(SoldierType::Warrior, 2)->SoldierSprite());
}

TEST_F(MessageManagerTest, ANewBoosterShowsItsPictureAndExactNameAndClosesOnItsOwn) {
    StartOn(5);
    messages->ShowNewBoosterMessage("BoosterFireball", "Fire Ball x2");
    // The environment message is a routine that the test has to start itself, while the booster
    // call above is a plain one. Both are asked for in the same frame, so their delays end
    // together.
    messages->StartRoutine(messages->ShowNewEnvironmentMessageIE("Environment3"));
    Frames(59);
    EXPECT_FALSE(Active("NewBoosterMessage"));
    Frames(2);
    // Both open together; closing one leaves the other up.
    ASSERT_TRUE(Active("NewBoosterMessage"));
    ASSERT_TRUE(Active("NewEnvironmentMessage"));
    EXPECT_EQ(Sprite("NewBoosterMessageImage"), "BoosterFireball");
    EXPECT_EQ(TextOf("NewBoosterNameText"), "Fire Ball x2");
    Click("NewBoosterCloseButton");
    EXPECT_FALSE(Active("NewBoosterMessage"));
    EXPECT_TRUE(Active("NewEnvironmentMessage"));
    EXPECT_EQ(Sprite("NewEnvironmentMessageImage"), "Environment3");
}

TEST_F(MessageManagerTest, TheLatestMessageOpensOverTheOnesAlreadyOpen) {
    StartOn(5);
    // Takes the greater hierarchy path as the one drawn on top, since later siblings cover earlier
    // ones.
    const auto drawnOver = [this](const std::string& upper, const std::string& lower) {
        return scene->HierarchyPath(*Named(upper)) > scene->HierarchyPath(*Named(lower));
    };
    messages->ShowNewCard(ResourcesManager::GetSoldier(SoldierType::Warrior, 2), 2);
    Frames(61);
    messages->ShowNewBoosterMessage("BoosterFireball", "Fire Ball");
    Frames(61);
    messages->StartRoutine(messages->ShowNewEnvironmentMessageIE("Environment1"));
    Frames(61);
    EXPECT_TRUE(drawnOver("NewBoosterMessage", "NewCardMessageObject"));
    EXPECT_TRUE(drawnOver("NewEnvironmentMessage", "NewBoosterMessage"));
    // Closed and opened again, the card comes back on top.
    Click("NewCardCloseButton");
    // The order so far is card, booster, environment from bottom to top. Reopening must move the
    // card from the lowest place to the highest, not just make it active where it was.
    messages->ShowNewCard(ResourcesManager::GetSoldier(SoldierType::Archer, 2), 2);
    Frames(61);
    EXPECT_TRUE(drawnOver("NewCardMessageObject", "NewEnvironmentMessage"));
    EXPECT_TRUE(Active("NewBoosterMessage") && Active("NewEnvironmentMessage") && Active("NewCardMessageObject"));
}

TEST_F(MessageManagerTest, WinningTheLevelThatUnlocksABoosterAnnouncesItWithItsAssetsNameASecondLater) {
    const BoosterScriptableObject* first = ResourcesManager::GetBooster(0);
    ASSERT_NE(first, nullptr);
    // Starts one level below the unlock level, so that this win is the one that reaches it: a
    // booster unlocked at level 5 would be tested from level 4.
    StartOn(first->UnlockLevelNumber() - 1);
    GameManager* gm = GameManager::Instance();
    gm->PlayLevel();
    gm->LevelWin();
    // NewLevel is not called, so the announcement has to come from the win itself and not from
    // loading the next level.
    Frames(59);
    EXPECT_FALSE(Active("NewBoosterMessage"));
    Frames(2);
    ASSERT_TRUE(Active("NewBoosterMessage"));
    EXPECT_EQ(TextOf("NewBoosterNameText"), first->BoosterName());
    EXPECT_EQ(Sprite("NewBoosterMessageImage"), first->BoosterSprite());
}

// The check-again control with no network: below level 3 the game lets the player go on; from
// level 3 the notice stays and its icon plays "No Internet".
struct OfflineCase {
    int level;
    bool noticeStays;
};

// Both expectations follow the one flag: where the notice stays the icon must be in "No Internet",
// and where it goes the icon must not be. Levels 2 and 3 lie on either side of the limit.
class CheckAgainTest : public MessageManagerTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(CheckAgainTest, WithNoNetworkTheCheckHidesTheNoticeOnlyBeforeLevelThree) {
    StartOn(GetParam().level);
    network.reachable = false;
    // The notice is raised by hand because below level 3 the watch does not raise it, and the
    // check needs one to hide.
    Named("NoInternetMessageObject")->SetActive(true);
    Click("CheckInternetButton");
    EXPECT_EQ(Active("NoInternetMessageObject"), GetParam().noticeStays);
    EXPECT_EQ(NoInternetIcon()->IsInState("No Internet"), GetParam().noticeStays);
}

INSTANTIATE_TEST_SUITE_P(Levels, CheckAgainTest, ::testing::Values(OfflineCase{2, false}, OfflineCase{3, true}));

TEST_F(MessageManagerTest, TheWatchRaisesTheNoticeWithinHalfASecondOfGoingOfflineFromLevelThree) {
    StartOn(3);
    // Longer than half a second, so the watch has had time to look once while online and must have
    // left the notice down.
    Frames(40);
    EXPECT_FALSE(Active("NoInternetMessageObject"));
    network.reachable = false;
    // At 60 frames a second, half a second is 30 frames; one more allows for the frame in which
    // the watch acts.
    Frames(31);
    ASSERT_TRUE(Active("NoInternetMessageObject"));
    // Checking again while still offline keeps it up; once the network is back the check hides it.
    Click("CheckInternetButton");
    EXPECT_TRUE(Active("NoInternetMessageObject"));
    network.reachable = true;
    Click("CheckInternetButton");
    EXPECT_FALSE(Active("NoInternetMessageObject"));
    // The watch goes on: offline again raises it again, back online lowers it by itself.
    network.reachable = false;
    Frames(31);
    EXPECT_TRUE(Active("NoInternetMessageObject"));
    network.reachable = true;
    // No click this time: the watch alone has to lower the notice, within the same half second.
    Frames(31);
    EXPECT_FALSE(Active("NoInternetMessageObject"));
}

TEST_F(MessageManagerTest, BelowLevelThreeTheWatchNeverAsksForAConnection) {
    StartOn(2);
    network.reachable = false;
    // Two seconds give the watch about four chances to raise the notice.
    Frames(120);
    EXPECT_FALSE(Active("NoInternetMessageObject"));
    // Shows that the network was really asked. Without this, the notice could be missing simply
    // because nothing had looked.
    EXPECT_GT(network.asked, 0);
}

}  // namespace
