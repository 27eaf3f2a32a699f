/*
 * Checks the coins earned by a finished level, first as a formula over fixed cases, then in the
 * whole game scene. There a win opens an offer, which is either collected plainly or multiplied by
 * a rewarded advert; the first payment closes it, and later presses or advert rewards add nothing.
 * Some two seconds after the payment the game returns to Idle for the next level, with an
 * interstitial after a plain collection but not after a multiplied one.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "rewards/CoefficientSelector.h"
#include "rewards/LevelCoinManager.h"
#include "support/GameSceneFixture.h"

TEST(LevelCoinBaseAmount, FollowsTheShareDestroyedAndTheRecruitsNeverBelowTen) {
    struct Case {
        bool win;
        int p, n, level;
        int amount;
    };
    // The amount is round(0.8 * n) * p, raised to 10 if it is lower: n = 4 and p = 37 give 3 * 37
    // = 111, while n = 0 or p = 0 gives 0 and so 10. At level 300, the last argument, n = 3 would
    // earn 2 * 100 = 200, which a win replaces with 121.
    const Case cases[] = {
        {true, 100, 0, 1, 10},     // nobody recruited yet: the minimum
        {false, 37, 0, 5, 10},
        {true, 100, 1, 1, 100},    // round(0.8) = 1
        {false, 37, 4, 5, 111},    // round(3.2) = 3
        {true, 100, 10, 7, 800},   // round(8) = 8
        {false, 0, 10, 7, 10},     // nothing destroyed
        {true, 100, 3, 300, 121},  // the last designed level pays a fixed amount
        {false, 100, 3, 300, 200}, // but only when won
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCoinManager::BaseAmount(c.win, c.p, c.n, c.level, 300), c.amount)
            << c.win << " p=" << c.p << " n=" << c.n << " level " << c.level;
}

namespace {
class RewardTest : public GameSceneFixture {
protected:
    // The saved values must be in place before Start, because the scene reads them as it loads.
    void SetUp() override {
        GameSceneFixture::SetUp();
        SafePlayerPrefs::SetString("WarriorCount", "4");
        SafePlayerPrefs::SetString("MainLevelNumber", "5");
        SafePlayerPrefs::SetString("LevelNumber", "5");
        Start();
        reward = scene->Find<LevelCoinManager>();
    }
    void Win() {
        GameManager::Instance()->PlayLevel();
        GameManager::Instance()->LevelWin();  // the enemy army untouched: p = 0 here
    }
    LevelCoinManager* reward = nullptr;
};
}  // namespace

TEST_F(RewardTest, CollectingPaysOnceAndTheNextLevelFollowsTwoSecondsLaterWithAnInterstitial) {
    Win();
    ASSERT_TRUE(reward->offerOpen());
    const int coins = std::stoi(Saved("Coin"));
    const int paid = reward->coinCount();
    reward->GiveLevelCoin();
    reward->GiveLevelCoin();  // a second press is ignored
    EXPECT_EQ(std::stoi(Saved("Coin")), coins + paid);
    EXPECT_EQ(TextOf("LevelCoinText"), std::to_string(paid));
    const std::size_t interstitials = ads.shows.size() + ads.interstitialRequests.size();
    // At 60 frames a second two seconds are 120 frames: the status still holds after 119 and
    // changes on the next one.
    Frames(119);
    EXPECT_EQ(GameManager::Instance()->gameStatus(), GameManager::GameStatus::LevelWin);
    Frames(1);
    EXPECT_EQ(GameManager::Instance()->gameStatus(), GameManager::GameStatus::Idle);
    EXPECT_GT(ads.shows.size() + ads.interstitialRequests.size(), interstitials) << "an interstitial moment from level 3";
}

TEST_F(RewardTest, MultiplyingPaysTheCoefficientUnderTheStoppedPointerOnlyWhenEarned) {
    Win();
    Frames(10);
    RewardedReady();
    reward->GiveMultiplyCoinBtn();
    auto* selector = scene->Find<CoefficientSelector>();
    EXPECT_FALSE(selector->canMove());
    // The pointer stops at the press, not when the advert ends, so the coefficient is already
    // settled here. It must survive the failed advert and the second press, since the final
    // payment is checked against this same c.
    const int c = selector->currentCoefficient();
    const int base = reward->coinCount();
    const int coins = std::stoi(Saved("Coin"));
    CloseAdvert(false);
    EXPECT_EQ(std::stoi(Saved("Coin")), coins) << "a closed advert pays nothing";
    EXPECT_TRUE(reward->offerOpen()) << "and leaves the offer open";
    RewardedReady();
    reward->GiveMultiplyCoinBtn();
    CloseAdvert(true);
    // The multiplied amount replaces the plain one: the balance grows by base * c, not by base * c
    // on top of base.
    EXPECT_EQ(std::stoi(Saved("Coin")), coins + base * c);
    EXPECT_FALSE(reward->offerOpen());
    const std::size_t interstitialRequests = ads.interstitialRequests.size();
    const std::size_t shows = ads.shows.size();
    Frames(125);
    EXPECT_EQ(GameManager::Instance()->gameStatus(), GameManager::GameStatus::Idle);
    EXPECT_EQ(ads.interstitialRequests.size(), interstitialRequests) << "no interstitial after a multiplied reward";
    EXPECT_EQ(ads.shows.size(), shows);
}

TEST_F(RewardTest, ALateAdvertRewardAfterAPlainCollectPaysNothingMore) {
    Win();
    RewardedReady();
    reward->GiveMultiplyCoinBtn();
    reward->GiveLevelCoin();  // the offer is still open while the advert shows: collected plainly
    // Read after the plain payment, so the comparison below sees only what the late advert would
    // add.
    const std::string coins = Saved("Coin");
    CloseAdvert(true);
    EXPECT_EQ(Saved("Coin"), coins);
}
