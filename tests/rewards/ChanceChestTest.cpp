#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "rewards/BestPrizeChanceChestManager.h"
#include "rewards/ChanceChest.h"
#include "rewards/ChanceChestManager.h"
#include "rewards/ChestKeyManager.h"
#include "rewards/CoinManager.h"
#include "support/GameSceneFixture.h"

namespace {
// The whole game scene: keys from won levels, and the panel they open at a level load.
class ChanceChestTest : public GameSceneFixture {
protected:
    void Begin(const std::string& keys, const std::string& coins = "0") {
        if (!keys.empty()) SafePlayerPrefs::SetString("ChestKey", keys);
        SafePlayerPrefs::SetString("Coin", coins);
        Start();
        manager = scene->Find<ChanceChestManager>();
        keyManager = scene->Find<ChestKeyManager>();
        best = scene->Find<BestPrizeChanceChestManager>();
    }
    GameManager* gm() const { return GameManager::Instance(); }
    void Win() {
        gm()->PlayLevel();
        gm()->LevelWin();
    }
    bool PanelUp() const { return Named("ChanceChestPanel")->activeInHierarchy(); }
    bool Active(const std::string& name) const { return Named(name)->activeInHierarchy(); }
    ChanceChest* Chest(int i) const { return manager->chanceChests.at(static_cast<std::size_t>(i)); }
    void Open(int i) { Chest(i)->OpenChest(); }
    int Coins() const { return std::stoi(Saved("Coin")); }
    // Runs until the scene's clock has passed t seconds after `from`.
    void RunUntil(double from, double t) {
        while (scene->time() + 1e-9 < from + t) Frames(1);
    }

    ChanceChestManager* manager = nullptr;
    ChestKeyManager* keyManager = nullptr;
    BestPrizeChanceChestManager* best = nullptr;
};
}  // namespace

TEST_F(ChanceChestTest, EveryWonLevelGivesAKeyUpToThreeAndThePanelOpensAtTheNextLoad) {
    Begin("");
    EXPECT_EQ(Saved("ChestKey"), "0");
    for (int won = 1; won <= 3; ++won) {
        EXPECT_FALSE(PanelUp());
        Win();
        EXPECT_EQ(Saved("ChestKey"), std::to_string(won));
        EXPECT_EQ(TextOf("KeyText0"), std::to_string(won));
        EXPECT_EQ(TextOf("KeyText1"), std::to_string(won));
        gm()->NewLevel();
    }
    EXPECT_TRUE(PanelUp());
    EXPECT_FALSE(Active("KeyButtonObject"));
    EXPECT_FALSE(Active("NoThanksButtonObject"));
    // A fourth win holds no more than three.
    Win();
    EXPECT_EQ(Saved("ChestKey"), "3");
}

TEST_F(ChanceChestTest, AWinAtTheLastDesignedLevelGivesNoKey) {
    SafePlayerPrefs::SetString("MainLevelNumber", "300");
    SafePlayerPrefs::SetString("LevelNumber", "300");
    Begin("1");
    Win();
    EXPECT_EQ(Saved("ChestKey"), "1");
    EXPECT_EQ(Saved("LevelNumber"), "301");
}

TEST_F(ChanceChestTest, ADamagedKeyCountIsRepairedWithOneWarning) {
    struct Case {
        std::string saved, repaired;
    };
    for (const Case& c : std::vector<Case>{{"abc", "0"}, {"-2", "0"}, {"7", "3"}, {"2.5", "0"}, {"3", "3"}}) {
        SCOPED_TRACE(c.saved);
        NewScene();
        const int warnings = Log::WarningCount();
        Begin(c.saved);
        EXPECT_EQ(Saved("ChestKey"), c.repaired);
        EXPECT_EQ(TextOf("KeyText0"), c.repaired);
        EXPECT_EQ(Log::WarningCount() - warnings, c.saved == c.repaired ? 0 : 1);
        // A count repaired to three opens the panel like any other three keys.
        EXPECT_EQ(PanelUp(), c.repaired == "3");
    }
}

TEST_F(ChanceChestTest, ThePanelOpensAtEveryLoadWithThreeKeysAlsoAfterALostFight) {
    Begin("3");
    ASSERT_TRUE(PanelUp());
    manager->CloseChanceChestPanel();
    gm()->PlayLevel();
    gm()->GameOver();
    gm()->NewLevel();
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(Saved("ChestKey"), "3");
}

TEST_F(ChanceChestTest, WithoutAnUnlockedBoosterEveryChestHoldsCoinsAndThePreviewIsHidden) {
    Begin("3");
    ASSERT_TRUE(PanelUp());
    EXPECT_FALSE(manager->hasBestPrize());
    EXPECT_FALSE(Active("BestPrizePanel"));
    ASSERT_EQ(manager->chanceChests.size(), 9u);
    for (ChanceChest* chest : manager->chanceChests) {
        EXPECT_TRUE(chest->coinObject->activeSelf());
        EXPECT_FALSE(chest->bestPrizeObject->activeSelf());
        EXPECT_TRUE(chest->ButtonObject->activeSelf());
    }
}

TEST_F(ChanceChestTest, TheBestPrizeLiesInExactlyOneChestAtARandomPlaceAndPaysNoCoins) {
    Begin("");
    int given[2] = {0, 0};
    manager->AddNewBestPrize("IconBolt", Action<>([&given] { ++given[0]; }));
    manager->AddNewBestPrize("IconBomb", Action<>([&given] { ++given[1]; }));
    std::set<int> places;
    std::set<std::string> drawn;
    for (int showing = 0; showing < 120; ++showing) {
        SafePlayerPrefs::SetString("ChestKey", "3");
        gm()->NewLevel();
        ASSERT_TRUE(PanelUp());
        ASSERT_TRUE(manager->hasBestPrize());
        EXPECT_TRUE(Active("BestPrizePanel"));
        int holders = 0;
        for (int i = 0; i < 9; ++i) {
            const bool holds = Chest(i)->bestPrizeObject->activeSelf();
            EXPECT_NE(holds, Chest(i)->coinObject->activeSelf());
            if (holds) {
                ++holders;
                EXPECT_EQ(i, manager->bestPrizeNumber());
                EXPECT_EQ(Chest(i)->bestPrizeImage->sprite, Named("BestPrizeImage")->GetComponent<Image>()->sprite);
            }
        }
        EXPECT_EQ(holders, 1);
        places.insert(manager->bestPrizeNumber());
        drawn.insert(Named("BestPrizeImage")->GetComponent<Image>()->sprite);
        manager->CloseChanceChestPanel();
    }
    EXPECT_EQ(places.size(), 9u);
    EXPECT_EQ(drawn, (std::set<std::string>{"IconBolt", "IconBomb"}));

    // Opening it gives the prize, once, and no coins.
    SafePlayerPrefs::SetString("ChestKey", "3");
    gm()->NewLevel();
    const int coins = Coins();
    const int prize = manager->bestPrizeNumber();
    const std::string sprite = Named("BestPrizeImage")->GetComponent<Image>()->sprite;
    Open(prize);
    Open(prize);
    Frames(40);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Saved("ChestKey"), "2");
    EXPECT_EQ(given[0], sprite == "IconBolt" ? 1 : 0);
    EXPECT_EQ(given[1], sprite == "IconBomb" ? 1 : 0);
}

TEST_F(ChanceChestTest, CoinPrizesFollowTheBoundAndNeverPayNothing) {
    Begin("");
    struct Case {
        int bound, low, high;  // every prize in [low, high]
    };
    const std::vector<Case> cases = {
        {10, 2, 9},      // the first prices, 50 and 50
        {255, 63, 254},  // next prices 1500 and 1050
        {1, 10, 10},     // the draw is 0: ten instead
        {0, 10, 10},    {-40, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        manager->setMaxCoin(c.bound);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int prize = manager->GetRandomCoin();
            EXPECT_GE(prize, c.low);
            EXPECT_LE(prize, c.high);
            seen.insert(prize);
        }
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
    }
    // A bound of 3 draws 0, 1 or 2; the 0 pays ten.
    manager->setMaxCoin(3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(manager->GetRandomCoin());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 10}));
}

TEST_F(ChanceChestTest, AShowingPaysEachKeyThenOffersTheRefillAndTheWayOut) {
    Begin("3");
    ASSERT_TRUE(PanelUp());
    // The level load set the bound from the first recruit prices: (50 + 50) / 10.
    EXPECT_EQ(manager->maxCoinCount(), 10);
    const int coins = Coins();
    const double opened = scene->time();
    Open(0);
    Open(0);  // an opened chest costs nothing more
    EXPECT_EQ(Saved("ChestKey"), "2");
    Open(4);
    Open(8);
    EXPECT_EQ(Saved("ChestKey"), "0");
    Open(5);  // no key left: it stays closed
    EXPECT_FALSE(Chest(5)->chestHasOpened());
    EXPECT_TRUE(Chest(0)->chestHasOpened());

    // Each prize is paid with its key, so that closing the game mid-opening loses neither; it is
    // shown on the chest, flying to the counter, half a second after the lid opens.
    const int paidAtOnce = Coins() - coins;
    EXPECT_GE(paidAtOnce, 3 * 2);
    EXPECT_LE(paidAtOnce, 3 * 9);
    RunUntil(opened, 0.47);
    EXPECT_NE(Chest(0)->CoinText()->text().rfind('+', 0), 0u);
    RunUntil(opened, 0.51);
    int paid = 0;
    for (int i : {0, 4, 8}) {
        const std::string label = Chest(i)->CoinText()->text();
        ASSERT_EQ(label.front(), '+');
        const int prize = std::stoi(label.substr(1));
        EXPECT_GE(prize, 2);
        EXPECT_LE(prize, 9);
        paid += prize;
    }
    EXPECT_EQ(Coins(), coins + paid);

    // 1.5 s after the last key the refill is offered, 3.5 s later the way out.
    RunUntil(opened, 1.48);
    EXPECT_FALSE(Active("KeyButtonObject"));
    RunUntil(opened, 1.52);
    EXPECT_TRUE(Active("KeyButtonObject"));
    RunUntil(opened, 4.98);
    EXPECT_FALSE(Active("NoThanksButtonObject"));
    RunUntil(opened, 5.02);
    EXPECT_TRUE(Active("NoThanksButtonObject"));
    Click("NoThanksButtonObject");
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(Saved("ChestKey"), "0");
}

TEST_F(ChanceChestTest, ARefillOncePerShowingGivesThreeMoreChestsAndThePanelClosesItself) {
    Begin("3");
    Open(0);
    Open(1);
    Open(2);
    Frames(95);
    ASSERT_TRUE(Active("KeyButtonObject"));
    RewardedReady();
    Click("KeyButtonObject");
    CloseAdvert(true);
    EXPECT_EQ(Saved("ChestKey"), "3");
    EXPECT_TRUE(manager->keyIsFulled());
    EXPECT_FALSE(Active("KeyButtonObject"));
    // The chests already opened lose their button; the others keep theirs.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Chest(i)->ButtonObject->activeSelf(), i > 2) << i;
    // The way out stays hidden: the refill came while the offer waited.
    Frames(60 * 4);
    EXPECT_FALSE(Active("NoThanksButtonObject"));

    // A second reward of this showing gives nothing more.
    Open(3);
    RewardedReady();
    manager->FullKey();
    CloseAdvert(true);
    EXPECT_EQ(Saved("ChestKey"), "2");

    Open(4);
    const double last = scene->time();
    Open(5);
    EXPECT_EQ(Saved("ChestKey"), "0");
    RunUntil(last, 1.98);
    EXPECT_TRUE(PanelUp());
    RunUntil(last, 2.02);
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(manager->keyIsFulled());
}

TEST_F(ChanceChestTest, WithoutAWatchedAdvertTheKeysStayEmptyAndTheWayOutStillComes) {
    Begin("3");
    Open(0);
    Open(1);
    Open(2);
    Frames(95);
    Click("KeyButtonObject");  // no advert ready
    RewardedReady();
    Click("KeyButtonObject");
    CloseAdvert(false);  // closed before the end
    EXPECT_EQ(Saved("ChestKey"), "0");
    Frames(60 * 4);
    EXPECT_TRUE(Active("NoThanksButtonObject"));
    // A reward that arrives once the player has left gives no keys to a hidden panel.
    RewardedReady();
    Click("KeyButtonObject");
    Click("NoThanksButtonObject");
    CloseAdvert(true);
    EXPECT_EQ(Saved("ChestKey"), "0");
}

namespace {
// A panel of fewer chests than keys, where every chest can be opened before the keys run out.
class SmallChanceChestPanelTest : public GameFixture {
protected:
    void Build(int chests) {
        AddGameManager();
        keys = scene->CreateObject("ChestKeyManager")->AddComponent<ChestKeyManager>();
        manager = scene->CreateObject("ChanceChestManager")->AddComponent<ChanceChestManager>();
        manager->chanceChestPanel = scene->CreateObject("ChanceChestPanel");
        manager->keyButtonObject = scene->CreateObject("KeyButtonObject", manager->chanceChestPanel);
        manager->noThanksButtonObject = scene->CreateObject("NoThanksButtonObject", manager->chanceChestPanel);
        for (int i = 0; i < chests; ++i) {
            auto* chest = scene->CreateObject("ChanceChest" + std::to_string(i), manager->chanceChestPanel)
                              ->AddComponent<ChanceChest>();
            chest->ButtonObject = scene->CreateObject("", &chest->gameObject());
            manager->chanceChests.push_back(chest);
        }
        manager->chanceChestPanel->SetActive(false);
        scene->Begin();
        Frames(1);
    }
    ChestKeyManager* keys = nullptr;
    ChanceChestManager* manager = nullptr;
};
}  // namespace

TEST_F(SmallChanceChestPanelTest, WithEveryChestOpenThePanelClosesEvenWithKeysLeft) {
    for (int chests : {2, 3}) {
        SCOPED_TRACE(chests);
        NewScene();
        SafePlayerPrefs::SetString("ChestKey", "3");
        Build(chests);
        ASSERT_TRUE(manager->chanceChestPanel->activeSelf());
        for (ChanceChest* chest : manager->chanceChests) chest->OpenChest();
        EXPECT_EQ(keys->keyCount(), 3 - chests);
        Frames(119);
        EXPECT_TRUE(manager->chanceChestPanel->activeSelf());
        Frames(2);
        EXPECT_FALSE(manager->chanceChestPanel->activeSelf());
        // No refill is offered for chests that are all open.
        EXPECT_FALSE(manager->keyButtonObject->activeSelf());
        Frames(60 * 6);
        EXPECT_FALSE(manager->keyButtonObject->activeSelf());
    }
}

TEST_F(ChanceChestTest, TheUnlockedBoostersAreTheBestPrizesAndTheOneFoundIsGiven) {
    // From level 12 the first two boosters are unlocked.
    SafePlayerPrefs::SetString("MainLevelNumber", "12");
    SafePlayerPrefs::SetString("LevelNumber", "12");
    Begin("3");
    ASSERT_TRUE(PanelUp());
    EXPECT_EQ(best->bestPrizeCount(), 2u);
    ASSERT_TRUE(Active("BestPrizePanel"));
    const std::string sprite = Named("BestPrizeImage")->GetComponent<Image>()->sprite;
    ASSERT_TRUE(sprite == "BoosterArrowRain" || sprite == "BoosterFireball") << sprite;
    const std::string countKey = sprite == "BoosterArrowRain" ? "BoosterCount0" : "BoosterCount1";
    const int owned = std::stoi(Saved(countKey));
    Open(manager->bestPrizeNumber());
    Frames(40);
    EXPECT_EQ(std::stoi(Saved(countKey)), owned + 1);
}
