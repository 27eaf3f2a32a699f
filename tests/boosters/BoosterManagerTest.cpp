/*
 * Plays boosters in the complete game scene: locks, prices, upgrades, purchases, use in a fight
 * and the repair of stored values. A test normally writes the player's state into SafePlayerPrefs,
 * calls Start, and then clicks objects by name or calls BoosterManager directly. Results are read
 * from the store, the labels and the live armies. Adverts take three steps: RewardedReady, the
 * click that shows one, and CloseAdvert with true if it was watched to the end. Entries changed
 * after Start reach the labels through UpdateValues.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/CameraShakeManager.h"
#include "battle/SoldierAttack.h"
#include "battle/SoldierAttackController.h"
#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"
#include "rewards/BestPrizeChanceChestManager.h"
#include "rewards/CoinManager.h"
#include "services/AdManager.h"
#include "support/AssetRoot.h"
#include "support/GameSceneFixture.h"
#include "support/TempDir.h"

namespace {
// The whole game scene, as a player at a given main level with a given board finds it.
class BoosterTest : public GameSceneFixture {
protected:
    // A player past the first levels, who has finished the tutorial.
    void AtLevel(int level) {
        // Written before Start so that the scene finds them as it comes up. Both level keys get
        // the same number, which makes the player stand at the newest level and not at one played
        // again.
        SafePlayerPrefs::SetString("Tutorial", "6");
        SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(level));
        SafePlayerPrefs::SetString("LevelNumber", std::to_string(level));
    }
    // Two strong Warriors, so that a fight lasts while the boosters are pressed.
    void StrongBoard() {
        SafePlayerPrefs::SetString("Tile(1,1)", "Warrior;6");
        SafePlayerPrefs::SetString("Tile(1,3)", "Warrior;6");
    }
    // Looked up on each call, because NewScene replaces the scene within a test and a stored
    // pointer would refer to the old one.
    BoosterManager* boosters() const { return scene->Find<BoosterManager>(); }
    GameManager* game() const { return GameManager::Instance(); }
    // Both armies use the same controller type, and the isEnemy flag tells them apart. Returns
    // null if no enemy army is in the scene.
    SoldierAttackController* enemyArmy() const {
        for (SoldierAttackController* c : scene->FindAll<SoldierAttackController>())
            if (c->isEnemy) return c;
        return nullptr;
    }
    // True when the object and all its parents are active, so it is what the player can see.
    bool Shown(const std::string& name) const { return Named(name)->activeInHierarchy(); }
    // Looks at the object's own flag alone, so a shop row can be checked while the shop is closed.
    bool On(const std::string& name) const { return Named(name)->activeSelf(); }
    // Counts Booster components in the scene, one for each effect still running.
    int EffectsShowing() const { return static_cast<int>(scene->FindAll<Booster>().size()); }
    // A running total of adverts shown; tests that have shown one before compare it with an
    // earlier reading.
    int RewardedShown() const { return AdManager::Instance()->stats().rewardedShown; }
    // Builds the scene's object names: Item(0, "PriceText") is BoosterItem0.PriceText in the shop,
    // and Button(0) is BoosterButton0 in the fight.
    static std::string Item(int n, const std::string& part) { return "BoosterItem" + std::to_string(n) + "." + part; }
    static std::string Button(int n, const std::string& part = "") {
        return "BoosterButton" + std::to_string(n) + (part.empty() ? "" : "." + part);
    }
};
}  // namespace

TEST_F(BoosterTest, AFirstRunOwnsTwoOfEachAtLevelOneAndEveryLockWaitsForItsLevel) {
    Start();
    for (int n = 0; n < BoosterManager::kBoosterCount; ++n) {
        EXPECT_EQ(Saved("Booster" + std::to_string(n)), "1");
        EXPECT_EQ(Saved("BoosterCount" + std::to_string(n)), "2");
        EXPECT_EQ(TextOf(Item(n, "CountText")), "2");
        // The bar shows level out of 5, so level 1 fills 0.2 of it.
        EXPECT_FLOAT_EQ(Named(Item(n, "LevelBarValue"))->GetComponent<Image>()->fillAmount(), 0.2f);
        EXPECT_TRUE(On(Item(n, "LockObject"))) << n;
        EXPECT_TRUE(On(Button(n, "LockObject"))) << n;
    }
    EXPECT_EQ(TextOf(Item(0, "UnlockLevelNumberText")), "5");
    EXPECT_EQ(TextOf(Item(0, "NameText")), "Arrow Rain");
    game()->PlayLevel();
    EXPECT_FALSE(Shown("BoosterButtonsPanel")) << "below the unlock level of the first booster";

    // The bar shows in a fight from the first booster's unlock level on, with only it open.
    for (const auto& [level, bar] : std::vector<std::pair<int, bool>>{{4, false}, {5, true}, {12, true}}) {
        // A new scene per case, and the level written before Start, so that no lock is carried
        // over from the level before.
        NewScene();
        AtLevel(level);
        Start();
        game()->PlayLevel();
        EXPECT_EQ(Shown("BoosterButtonsPanel"), bar) << level;
        EXPECT_EQ(On(Button(0, "LockObject")), level < 5) << level;
        // Booster 1 opens at 12, and booster 2 is still locked there, so the three levels tried
        // lie just below or on an unlock level.
        EXPECT_EQ(On(Item(1, "LockObject")), level < 12) << level;
        EXPECT_TRUE(On(Button(2, "LockObject"))) << level;
    }
}

TEST_F(BoosterTest, PricesFollowTheRecruitPricesAndTheShopShowsWhatAnUpgradeCharges) {
    SafePlayerPrefs::SetString("Coin", "1000");
    AtLevel(5);
    Start();
    // Booster 0's factor at level 1 is 1.5; the coefficient starts from the two first recruits' 50.
    EXPECT_EQ(boosters()->GetPrice(0), 75);
    for (const auto& [coefficient, price] :
         std::vector<std::pair<int, int>>{{100, 150}, {375, 562}, {0, 562}, {-20, 562}, {1, 1}}) {
        // 375 x 1.5 is 562.5 and is cut to 562, and 1 x 1.5 is cut to 1. Coefficients 0 and -20
        // are turned down, so the price stays at the 562 set before them.
        boosters()->setPriceCoefficient(coefficient);
        EXPECT_EQ(boosters()->GetPrice(0), price) << coefficient;
        EXPECT_EQ(TextOf(Item(0, "PriceText")), std::to_string(price)) << "the label follows at once";
    }

    // A recruit paid with coins moves the coefficient: (300 + 50) / 2 = 175, and 1.5 x 175 = 262.
    Click("WarriorButton");
    // The recruit costs 50. Its coefficient of 175 comes from recruit prices, so the 1 left by the
    // loop above has no effect on it.
    EXPECT_EQ(Saved("Coin"), "950");
    EXPECT_EQ(boosters()->priceCoefficient(), 175);
    EXPECT_EQ(TextOf(Item(0, "PriceText")), "262");
    Click("BoosterShopButton");
    Click(Item(0, "UpgradeButton"));
    // 950 - 262 = 688. The upgrade leaves the coefficient at 175, so the next price is 2.5 x 175 =
    // 437.5, cut to 437.
    EXPECT_EQ(Saved("Coin"), "688") << "the price shown is the price charged";
    EXPECT_EQ(Saved("Booster0"), "2");
    EXPECT_EQ(TextOf(Item(0, "PriceText")), "437") << "level 2's factor, 2.5";
    EXPECT_FLOAT_EQ(Named(Item(0, "LevelBarValue"))->GetComponent<Image>()->fillAmount(), 0.4f);
}

TEST_F(BoosterTest, AnUpgradeTheCoinsDoNotCoverIsPaidWithAnAdvertAndTheTopLevelTakesNone) {
    SafePlayerPrefs::SetString("Coin", "80");
    AtLevel(5);
    Start();
    Click("BoosterShopButton");
    EXPECT_FALSE(On(Item(0, "UpgradeAdPriceObject")));
    Click(Item(0, "UpgradeButton"));
    // 80 coins cover the price of 75, so this first upgrade is paid without an advert, which is
    // why the badge was off before.
    EXPECT_EQ(Saved("Coin"), "5");
    EXPECT_EQ(Saved("Booster0"), "2");
    // Level 2 costs 2.5 x 50 = 125: more than the 5 coins left.
    EXPECT_EQ(TextOf(Item(0, "PriceText")), "125");
    EXPECT_TRUE(On(Item(0, "UpgradeAdPriceObject")));
    Click(Item(0, "UpgradeButton"));  // no advert is ready
    EXPECT_EQ(Saved("Booster0"), "2");
    // An advert is made ready before each showing. The attempt above had none, and so changed
    // nothing.
    RewardedReady();
    Click(Item(0, "UpgradeButton"));
    CloseAdvert(false);
    EXPECT_EQ(Saved("Booster0"), "2") << "an advert closed early raises nothing";
    RewardedReady();
    Click(Item(0, "UpgradeButton"));
    CloseAdvert(true);
    EXPECT_EQ(Saved("Booster0"), "3");
    EXPECT_EQ(Saved("Coin"), "5") << "the advert paid";

    // Changes the store without the manager's knowledge; UpdateValues makes it read the level
    // again and redraw the row.
    SafePlayerPrefs::SetString("Booster0", "5");
    boosters()->UpdateValues();
    EXPECT_TRUE(On(Item(0, "UpgradeMaxObject")));
    EXPECT_FLOAT_EQ(Named(Item(0, "LevelBarValue"))->GetComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(TextOf(Item(0, "PriceText")), "450") << "the top level's own price still shows";
    const int shown = RewardedShown();
    // An advert is ready and 5 coins are far below 450, so nothing but the level limit can keep
    // one from being shown here.
    RewardedReady();
    boosters()->UpgradeBooster(0);
    EXPECT_EQ(Saved("Booster0"), "5");
    EXPECT_EQ(RewardedShown(), shown) << "no advert at the top level";
    EXPECT_EQ(Saved("Coin"), "5");
}

// Starts at 3, the highest count that still gets the offer. Buying adds two, and at 5 the offer
// disappears.
TEST_F(BoosterTest, BuyingBringsTwoForAnAdvertAndIsOfferedOnlyBelowFour) {
    SafePlayerPrefs::SetString("BoosterCount0", "3");
    AtLevel(5);
    Start();
    Click("BoosterShopButton");
    ASSERT_TRUE(Shown(Item(0, "BuyObject")));
    RewardedReady();
    Click(Item(0, "BuyObject"));
    CloseAdvert(false);
    EXPECT_EQ(Saved("BoosterCount0"), "3");
    RewardedReady();
    Click(Item(0, "BuyObject"));
    CloseAdvert(true);
    EXPECT_EQ(Saved("BoosterCount0"), "5");
    EXPECT_EQ(TextOf(Item(0, "CountText")), "5");
    EXPECT_FALSE(On(Item(0, "BuyObject")));
    for (const auto& [count, offered] : std::vector<std::pair<int, bool>>{{4, false}, {3, true}, {0, true}}) {
        SafePlayerPrefs::SetString("BoosterCount0", std::to_string(count));
        // The offer is worked out again from the stored count on every refresh, so it also comes
        // back when the count falls below four.
        boosters()->UpdateValues();
        EXPECT_EQ(On(Item(0, "BuyObject")), offered) << count;
    }
}

TEST_F(BoosterTest, ThreeUsesAFightHideTheBarUntilTheNextLevelLoads) {
    // One more than the three uses allowed, so that the bar is hidden by the limit and not because
    // the boosters ran out.
    SafePlayerPrefs::SetString("BoosterCount0", "4");
    AtLevel(5);
    StrongBoard();
    Start();
    game()->PlayLevel();
    for (int use = 1; use <= 3; ++use) {
        ASSERT_TRUE(Shown(Button(0))) << use;
        Click(Button(0));
        EXPECT_EQ(boosters()->numberOfBoostersUsed(), use);
        EXPECT_EQ(Saved("BoosterCount0"), std::to_string(4 - use));
        EXPECT_EQ(TextOf(Button(0, "CountText")), std::to_string(4 - use));
    }
    EXPECT_FALSE(On("BoosterButtonsPanel")) << "no fourth use";
    // No frame runs between the presses, so all three effects are still showing together.
    EXPECT_EQ(EffectsShowing(), 3);
    game()->NewLevel();
    // Loading the level resets the count and switches the panel back on, but the player sees the
    // button again once the fight starts.
    EXPECT_EQ(boosters()->numberOfBoostersUsed(), 0);
    EXPECT_TRUE(On("BoosterButtonsPanel"));
    Frames(1);
    game()->PlayLevel();
    EXPECT_TRUE(Shown(Button(0)));
}

TEST_F(BoosterTest, WithNoneLeftAPressOffersAnAdvertForTwoAndOutsideAFightNothingHappens) {
    SafePlayerPrefs::SetString("BoosterCount0", "0");
    AtLevel(5);
    StrongBoard();
    Start();
    EXPECT_EQ(TextOf(Item(0, "CountText")), "0");
    EXPECT_TRUE(On(Item(0, "BuyObject")));
    // The button shows either the count or the advert sign; with none left the sign takes the
    // count's place.
    EXPECT_FALSE(On(Button(0, "CountText")));
    EXPECT_TRUE(On(Button(0, "AdPriceObject")));

    // Outside a fight a press is ignored, with or without boosters left.
    RewardedReady();
    // An advert is ready and the count is 0, so in a fight this press would show one. The press
    // with a count of 1 further down then checks that nothing is spent and no effect appears
    // either.
    boosters()->UseBooster(0);
    EXPECT_EQ(RewardedShown(), 0);
    SafePlayerPrefs::SetString("BoosterCount0", "1");
    boosters()->UseBooster(0);
    EXPECT_EQ(Saved("BoosterCount0"), "1");
    EXPECT_EQ(EffectsShowing(), 0);
    SafePlayerPrefs::SetString("BoosterCount0", "0");
    boosters()->UpdateValues();

    game()->PlayLevel();
    // Kept from before the press, to show that buying through the button leaves the enemy army
    // untouched.
    const float health = enemyArmy()->currentHealth();
    Click(Button(0));
    EXPECT_EQ(RewardedShown(), 1);
    CloseAdvert(true);
    EXPECT_EQ(Saved("BoosterCount0"), "2");
    EXPECT_EQ(boosters()->numberOfBoostersUsed(), 0) << "the press bought, it did not use";
    EXPECT_EQ(EffectsShowing(), 0);
    EXPECT_FLOAT_EQ(enemyArmy()->currentHealth(), health);
    EXPECT_TRUE(On(Button(0, "CountText")));
    EXPECT_FALSE(On(Button(0, "AdPriceObject")));
}

TEST_F(BoosterTest, AStrikeTakesItsShareOfTheEnemyArmyFromEachEnemyWithinItsCapAndShowsAtOnce) {
    SafePlayerPrefs::SetString("Booster0", "5");  // 3 % at the top level
    AtLevel(5);
    StrongBoard();
    Start();
    game()->PlayLevel();
    SoldierAttackController* enemy = enemyArmy();
    const std::vector<SoldierAttack*> soldiers = enemy->soldierAttacks();
    ASSERT_FALSE(soldiers.empty());
    // Health before the strike, in the same order as soldiers, so that each soldier's own loss can
    // be worked out afterwards.
    std::vector<float> before;
    for (SoldierAttack* s : soldiers) before.push_back(s->healthValue());
    // The share is taken from the army's maximum health, cut to a whole number and at least 1: an
    // army of 1000 gives 30, one of 20 gives 0.6 and so 1. This amount goes to each enemy, it is
    // not split among them.
    const int damage = std::max(1, static_cast<int>(enemy->maxHealth() / 100.0 * 3.0));
    const std::size_t vibrations = vibrator.vibrations.size();

    boosters()->UseBooster(0);
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        // A strike takes no more than half of a soldier's own maximum, cut to a whole number. With
        // a damage of 30, a soldier of 50 loses 25 and one of 200 loses 30.
        const int cap = static_cast<int>(soldiers[i]->maxHealthValue() * 0.5f);
        EXPECT_FLOAT_EQ(before[i] - soldiers[i]->healthValue(), static_cast<float>(std::min(damage, cap))) << i;
    }
    // No frame has run since the strike, so the bar has to be updated within UseBooster.
    EXPECT_FLOAT_EQ(Named("EnemySoldierAttackController.HealthBarValue")->GetComponent<Image>()->fillAmount(),
                    enemy->currentHealth() / enemy->maxHealth())
        << "the army bar drops at once";
    // The effect: the used booster's own, a jolt of the camera and a 60 ms vibration, for 2.5 s.
    ASSERT_EQ(EffectsShowing(), 1);
    Booster* effect = scene->Find<Booster>();
    EXPECT_EQ(effect->transform().parent(), &boosters()->transform());
    for (int n = 0; n < BoosterManager::kBoosterCount; ++n)
        EXPECT_EQ(effect->boosterObjects[static_cast<std::size_t>(n)]->activeSelf(), n == 0) << n;
    EXPECT_GE(CameraShakeManager::Instance()->runningShakes(), 1);
    // (the struck soldiers' own hits vibrate more lightly)
    EXPECT_EQ(std::count(vibrator.vibrations.begin() + static_cast<long>(vibrations), vibrator.vibrations.end(), 60L),
              1);
    // At 60 frames a second 2.5 s are 150 frames: after 149 the effect must still be there, after
    // 151 it must be gone.
    Frames(149);
    EXPECT_EQ(EffectsShowing(), 1);
    Frames(2);
    EXPECT_EQ(EffectsShowing(), 0);
}

TEST_F(BoosterTest, AStrikeThatFellsTheLastEnemyWinsTheLevelAtOnce) {
    AtLevel(5);
    StrongBoard();
    Start();
    game()->PlayLevel();
    // Every enemy already worn down below half its health: the booster's blow finishes them all.
    for (SoldierAttack* s : enemyArmy()->soldierAttacks()) s->Damage(s->healthValue() - 1.0f);
    // Every enemy has 1 health left, so even a small strike fells them all. The win, the saved
    // level and the spent booster are checked without a frame in between, so they have to come out
    // of this one call.
    boosters()->UseBooster(0);
    EXPECT_EQ(game()->gameStatus(), GameManager::GameStatus::LevelWin);
    EXPECT_EQ(Saved("MainLevelNumber"), "6");
    EXPECT_EQ(Saved("BoosterCount0"), "1");
}

TEST_F(BoosterTest, DamagedLevelsAndCountsAreRepairedWithOneWarningEach) {
    struct Case {
        const char* key;
        const char* saved;
        const char* repaired;
    };
    // A level that cannot be read or lies below 1 becomes 1, one above the top becomes 5, and a
    // bad count becomes the starting 2.
    for (const Case& c : std::vector<Case>{{"Booster2", "lots", "1"},
                                           {"Booster2", "0", "1"},
                                           {"Booster2", "9", "5"},
                                           {"BoosterCount2", "-3", "2"},
                                           {"BoosterCount2", "2x", "2"}}) {
        NewScene();
        // Both entries are written as good values first and one is then overwritten, so exactly
        // one is damaged and exactly one warning is due.
        SafePlayerPrefs::SetString("Booster2", "1");
        SafePlayerPrefs::SetString("BoosterCount2", "2");
        SafePlayerPrefs::SetString(c.key, c.saved);
        const int warnings = Log::WarningCount();
        Start();
        EXPECT_EQ(Saved(c.key), c.repaired) << c.key << "=" << c.saved;
        EXPECT_EQ(Log::WarningCount(), warnings + 1) << c.key << "=" << c.saved;
        // The level read indexes the booster's tables: the top level's price, or the first's.
        const float factor = std::string(c.repaired) == "5" ? 13.0f : 2.5f;
        // With the starting coefficient of 50 this is 650 at level 5 and 125 at level 1, so the
        // repaired level is really the one in use and not just the one stored.
        EXPECT_EQ(boosters()->GetPrice(2), static_cast<int>(factor * 50.0f)) << c.key << "=" << c.saved;
    }
}

TEST_F(BoosterTest, TheUpgradeBadgeFollowsEveryCoinEarnedAndSpent) {
    SafePlayerPrefs::SetString("Coin", "100");
    AtLevel(5);
    Start();
    ASSERT_EQ(boosters()->GetPrice(0), 75);
    const std::string badge = Item(0, "UpgradeAdPriceObject");
    EXPECT_FALSE(On(badge));
    // Coins move through CoinManager and UpdateValues is not called, so the badge has to follow
    // the wallet by itself. 100 - 26 = 74 falls one short of 75, and the next coin closes the gap.
    CoinManager::Instance()->RemoveCoin(26);
    EXPECT_TRUE(On(badge)) << "74 coins do not cover 75";
    CoinManager::Instance()->AddCoin(1);
    EXPECT_FALSE(On(badge)) << "exactly the price is enough";
    // Locked boosters' badges follow the wallet too: Earthquake's 200 is out of reach.
    EXPECT_TRUE(On(Item(4, "UpgradeAdPriceObject")));
}

TEST_F(BoosterTest, ALockedRowHidesEveryPartOfItsRowTheAdvertBadgeIncluded) {
    // Earthquake's upgrade is out of reach at level 5, so its advert badge is on under the lock:
    // nothing of the row, shown or not, may stand outside the lock that covers it.
    AtLevel(5);
    Start();
    ASSERT_TRUE(On(Item(4, "LockObject")));
    ASSERT_TRUE(On(Item(4, "UpgradeAdPriceObject")));
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const CanvasRect lock = Named(Item(n, "LockObject"))->GetComponent<UIElement>()->rect();
        // Walks the whole row with a stack of its own. Children are followed whether active or
        // not, so hidden parts are measured as well.
        std::vector<Transform*> parts = Named("BoosterItem" + std::to_string(n))->transform().children();
        while (!parts.empty()) {
            Transform* t = parts.back();
            parts.pop_back();
            // begin and end come from two calls, so children() has to return a reference to one
            // and the same vector.
            parts.insert(parts.end(), t->children().begin(), t->children().end());
            const auto* e = t->gameObject().GetComponent<UIElement>();
            // An object without a UIElement has no rectangle to compare, but its children are
            // already on the stack.
            if (!e) continue;
            const CanvasRect r = e->rect();
            const std::string part = t->gameObject().name();
            // All four edges are compared, with a tolerance of 0.01 for rounding; the far edge is
            // the minimum plus the size.
            EXPECT_GE(r.min.x, lock.min.x - 0.01f) << part;
            EXPECT_GE(r.min.y, lock.min.y - 0.01f) << part;
            EXPECT_LE(r.min.x + r.size.x, lock.min.x + lock.size.x + 0.01f) << part << " pokes out beside the lock";
            EXPECT_LE(r.min.y + r.size.y, lock.min.y + lock.size.y + 0.01f) << part;
        }
    }
}

TEST_F(BoosterTest, OnlyAWinThatMovesTheMainLevelOnAnnouncesABooster) {
    // The shipped game, but with Earthquake unlocking at the last designed level, which a player
    // past it plays again and again.
    TempDir assets;
    // Works on a full copy, so that a single file can be replaced while all other assets stay as
    // they are.
    std::filesystem::copy(AssetRoot::Shipped(), assets.path(), std::filesystem::copy_options::recursive);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the game reads it. Its unlock level of 300 makes the win at 299 the one that opens
    // Earthquake.
    std::ofstream(assets.path() + "/Boosters/4.json")
        << R"({"boosterName": "Earthquake", "sprite": "BoosterEarthquake", "unlockLevelNumber": 300,
              "values": [3, 3.5, 4, 4.5, 5], "upgradePrice": [4, 6, 9, 13, 19]})";
    // Has to stand before Start, which loads the boosters. Being declared after assets, it is also
    // destroyed before the directory it points at.
    AssetRoot root(assets.path());
    AtLevel(299);
    StrongBoard();
    Start();
    const BestPrizeChanceChestManager* prizes = scene->Find<BestPrizeChanceChestManager>();
    ASSERT_NE(prizes, nullptr);
    // The prize count is a second witness beside the message: it grows from 4 to 5 with the
    // unlocking win and must not grow again later.
    EXPECT_EQ(prizes->bestPrizeCount(), 4u) << "the four boosters open at level 299";
    game()->PlayLevel();
    game()->LevelWin();
    EXPECT_EQ(prizes->bestPrizeCount(), 5u) << "Earthquake joins at the win that reaches 300";
    // The message comes with a delay, so a little over one second is played at 60 frames a second.
    // The later check waits just as long, otherwise a missing message would prove nothing.
    Frames(61);
    ASSERT_TRUE(Shown("NewBoosterMessage"));
    EXPECT_EQ(TextOf("NewBoosterNameText"), "Earthquake");
    Click("NewBoosterCloseButton");

    game()->NewLevel();
    EXPECT_FALSE(On(Item(4, "LockObject")));
    game()->PlayLevel();
    game()->LevelWin();
    // Level 300 has been won, yet the main level stays at 300. The win moves nothing on, which is
    // why the unlock level being equal to it must not announce Earthquake a second time.
    EXPECT_EQ(Saved("MainLevelNumber"), "300");
    Frames(61);
    EXPECT_FALSE(Shown("NewBoosterMessage")) << "level 300 played again unlocks nothing new";
    EXPECT_EQ(prizes->bestPrizeCount(), 5u);
}
