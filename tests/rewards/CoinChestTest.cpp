#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/scene/Camera.h"
#include "rewards/ChanceChestManager.h"
#include "rewards/CoinChestController.h"
#include "rewards/CoinManager.h"
#include "rewards/CoinObjectManager.h"
#include "support/GameSceneFixture.h"

namespace {
// The coin chest in the whole game scene, offered by the recruit prices at every level load.
class CoinChestTest : public GameSceneFixture {
protected:
    void Begin(int mainLevel, int warriors, int archers, int coins) {
        SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(mainLevel));
        SafePlayerPrefs::SetString("LevelNumber", std::to_string(mainLevel));
        SafePlayerPrefs::SetString("WarriorCount", std::to_string(warriors));
        SafePlayerPrefs::SetString("ArcherCount", std::to_string(archers));
        SafePlayerPrefs::SetString("Coin", std::to_string(coins));
        SafePlayerPrefs::SetString("Tutorial", "6");  // a player past the tutorial
        Start();
        // The house banner may greet the player at the start; it goes first.
        if (Named("BannerPanelObject")->activeInHierarchy()) Click("BannerCloseButton");
        Frames(1);
        chest = scene->Find<CoinChestController>();
        ASSERT_NE(chest, nullptr);
    }
    Vector3 At() const { return chest->transform().position(); }
    Vector3 StartPoint() const { return Named("StartPoint")->transform().position(); }
    Vector3 EndPoint() const { return Named("EndPoint")->transform().position(); }
    // A finger on the chest, through the pointer, the camera's ray and the chest's collider.
    void Tap() {
        const Vector3 screen = Camera::main(*scene)->WorldToScreenPoint(At() + Vector3(0.0f, 0.5f, 0.0f));
        scene->input().PushPress(Vector2(screen));
        Frames(1);
        scene->input().PushRelease();
        Frames(1);
    }
    bool MessageUp() const { return Named("ChestMessage")->activeInHierarchy(); }
    int Coins() const { return std::stoi(Saved("Coin")); }

    CoinChestController* chest = nullptr;
};
}  // namespace

TEST_F(CoinChestTest, ALevelLoadOffersTheChestFromLevelThreeWhenNeitherRecruitIsAffordable) {
    struct Case {
        const char* name;
        int level, warriors, archers, coins;
        bool offered;
        int gift;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"next prices 300 and 450", 3, 1, 2, 0, true, 375, "+375"},
        {"level 2 offers nothing", 2, 1, 2, 0, false, 0, ""},
        {"the cheaper recruit is affordable", 5, 1, 2, 300, false, 0, ""},
        {"one coin short of both", 5, 1, 2, 299, true, 375, "+375"},
        {"first prices: 50, the least it can be", 4, 0, 0, 10, true, 50, "+50"},
        {"dear recruits abbreviate", 9, 20, 30, 0, true, 3900, "+3.9k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        Begin(c.level, c.warriors, c.archers, c.coins);
        EXPECT_EQ(chest->chestIsActive(), c.offered);
        EXPECT_EQ(Named("ChestObject")->activeInHierarchy(), c.offered);
        if (c.offered) {
            EXPECT_EQ(chest->chestCoinCount(), c.gift);
            EXPECT_EQ(TextOf("ChestCoinText"), c.label);
        }
        // The chance chests' coin bound follows the same prices.
        const int w = c.warriors == 0 ? 50 : 150 * c.warriors + 150;
        const int a = c.archers == 0 ? 50 : 150 * c.archers + 150;
        EXPECT_EQ(scene->Find<ChanceChestManager>()->maxCoinCount(), (w + a) / 10);
    }
}

TEST_F(CoinChestTest, ARecruitPaidWithCoinsThatLeavesTooLittleSendsTheChest) {
    Begin(3, 0, 1, 100);  // a Warrior for 50, then 50 left for prices 300 and 300
    EXPECT_FALSE(chest->chestIsActive());
    Click("WarriorButton");
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(chest->chestIsActive());
    EXPECT_EQ(chest->chestCoinCount(), 300);
}

TEST_F(CoinChestTest, TheChestCrossesItsPathAtOneUnitASecondAndGoesHome) {
    Begin(1, 0, 0, 100);
    const float length = glm::distance(StartPoint(), EndPoint());
    EXPECT_GE(length, 10.0f);
    EXPECT_LE(length, 14.0f);
    EXPECT_LT(glm::distance2(At(), StartPoint()), 1e-8f);
    chest->ActivateChest(3);
    EXPECT_EQ(chest->chestCoinCount(), 10);  // at least ten
    EXPECT_EQ(TextOf("ChestCoinText"), "+10");
    const double sent = scene->time();
    Frames(60);
    EXPECT_NEAR(glm::distance(At(), StartPoint()), 1.0f, 1e-3f);

    // A second offer on the way changes the gift, not the place.
    const Vector3 before = At();
    chest->ActivateChest(525);
    EXPECT_LT(glm::distance2(At(), before), 1e-10f);
    EXPECT_EQ(TextOf("ChestCoinText"), "+525");

    while (chest->chestIsActive() && scene->time() < sent + 30.0) Frames(1);
    EXPECT_NEAR(scene->time() - sent, length, 1.5 / 60.0);
    EXPECT_FALSE(Named("ChestObject")->activeInHierarchy());
    EXPECT_LT(glm::distance2(At(), StartPoint()), 1e-8f);
    EXPECT_FALSE(MessageUp());
}

TEST_F(CoinChestTest, ATapOpensTheMessageOnlyWhenTheBoardTakesTouches) {
    Begin(1, 0, 0, 100);
    chest->ActivateChest(375);
    Frames(4 * 60);  // well on the screen

    // While a fight runs it is withdrawn at once; after the fight, a new offer runs again.
    GameManager::Instance()->PlayLevel();
    EXPECT_FALSE(chest->chestIsActive());
    EXPECT_LT(glm::distance2(At(), StartPoint()), 1e-8f);
    GameManager::Instance()->NewLevel();
    chest->ActivateChest(375);
    Frames(4 * 60);

    // With the cards over the board a press does nothing and the chest goes on.
    Click("CardsButton");
    Frames(1);
    EXPECT_FALSE(chest->canSelect());
    const Vector3 before = At();
    Tap();
    EXPECT_TRUE(chest->chestIsActive());
    EXPECT_FALSE(MessageUp());
    EXPECT_GT(glm::distance(At(), before), 0.0f);
    Click("CardsCloseButton");
    Frames(1);

    ASSERT_TRUE(chest->canSelect());
    Tap();
    EXPECT_TRUE(MessageUp());
    EXPECT_FALSE(chest->chestIsActive());
    EXPECT_LT(glm::distance2(At(), StartPoint()), 1e-8f);
    // The message covers the board: no taps, no drags.
    Frames(1);
    EXPECT_FALSE(chest->canSelect());
    Click("ChestCloseButton");
    EXPECT_FALSE(MessageUp());
    EXPECT_EQ(Coins(), 100);
}

TEST_F(CoinChestTest, TheGiftIsPaidOnceForAWatchedAdvert) {
    Begin(3, 1, 2, 0);
    ASSERT_EQ(chest->chestCoinCount(), 375);
    Frames(5 * 60);
    Tap();
    ASSERT_TRUE(MessageUp());

    // No advert ready, or one closed early: nothing, and the message stays.
    Click("ChestAdButton");
    RewardedReady();
    Click("ChestAdButton");
    CloseAdvert(false);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(MessageUp());

    // Another burst of coins still in the air, and a second press while the advert shows.
    scene->Find<CoinManager>()->AddCoin(5, Named("CoinTxt"));
    const int before = Coins();
    const int flying = scene->Find<CoinObjectManager>()->transform().childCount();
    RewardedReady();
    Click("ChestAdButton");
    RewardedReady();
    Click("ChestAdButton");
    CloseAdvert(true);
    CloseAdvert(true);
    EXPECT_EQ(Coins(), before + 375);
    EXPECT_FALSE(MessageUp());
    EXPECT_GT(scene->Find<CoinObjectManager>()->transform().childCount(), flying);
    Frames(4 * 60);
    EXPECT_EQ(Coins(), before + 375);
}
