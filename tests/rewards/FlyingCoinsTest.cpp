#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "rewards/CoinObject.h"
#include "rewards/WalletFixture.h"

namespace {
// A reward won at the bottom of the screen, far from the counter at the top.
class FlyingCoinsTest : public WalletFixture {
protected:
    void Build() {
        WalletFixture::Build();
        rewardLabel = UiFactory::Label(*scene, "RewardLabel", refs.canvas,
                                       {{0.5f, 0.0f}, {0.0f, 300.0f}, {300.0f, 90.0f}}, "+50", 64.0f);
        Frames(1);  // the switches have reported: sound and vibration are on
    }
    std::vector<CoinObject*> coins() const { return scene->FindAll<CoinObject>(); }
    Vector3 counterPoint() const { return CoinObjectManager::CanvasPointOf(*refs.coinObjectManager->coinTargetPos); }
    int clinks() const {
        return static_cast<int>(std::count_if(audio.plays.begin(), audio.plays.end(),
                                              [](const auto& p) { return p.clip == SoundBank::Get().coin->name(); }));
    }

    Text* rewardLabel = nullptr;
};
}  // namespace

TEST_F(FlyingCoinsTest, BurstScattersShowsAndLandsEveryCoinOnceInTheCounter) {
    Build();
    const Vector3 from = CoinObjectManager::CanvasPointOf(rewardLabel->gameObject());
    wallet->AddCoin(50, &rewardLabel->gameObject());
    // The wallet is paid before the first coin moves.
    EXPECT_EQ(wallet->GetCoinAmount(), 150);
    EXPECT_EQ(counter(), "150");
    ASSERT_EQ(flyingCoins(), CoinObjectManager::kCoinsPerBurst);

    Frames(1);
    for (CoinObject* coin : coins()) {
        EXPECT_LE(glm::distance(coin->position(), from), CoinObject::kScatterRadius + 0.01f);
        EXPECT_FALSE(coin->coinObject->activeSelf());
    }

    // Each coin is hidden for 0.1 to 1 second, then holds still 0.6 seconds: none lands sooner.
    Frames(40);
    EXPECT_EQ(clinks(), 0);
    EXPECT_EQ(flyingCoins(), CoinObjectManager::kCoinsPerBurst);

    // A coin clinks and buzzes in the very frame in which it lands and disappears.
    for (int frame = 0; frame < 240 && flyingCoins() > 0; ++frame) {
        const int inFlight = flyingCoins();
        const int landed = clinks();
        const std::size_t buzzes = vibrator.vibrations.size();
        Frames(1);
        EXPECT_EQ(clinks() - landed, inFlight - flyingCoins());
        EXPECT_EQ(vibrator.vibrations.size() - buzzes, static_cast<std::size_t>(inFlight - flyingCoins()));
        for (CoinObject* coin : coins()) EXPECT_EQ(coin->position().z, 0.0f);
    }
    EXPECT_EQ(flyingCoins(), 0);
    EXPECT_EQ(clinks(), CoinObjectManager::kCoinsPerBurst);
    for (const auto& play : audio.plays) EXPECT_FLOAT_EQ(play.volume, 0.5f);
    EXPECT_EQ(vibrator.vibrations, std::vector<long>(CoinObjectManager::kCoinsPerBurst, 20));
    EXPECT_EQ(wallet->GetCoinAmount(), 150);
}

TEST_F(FlyingCoinsTest, OverlappingBurstsWithVibrationOffStillClinkEveryCoin) {
    Build();
    settings->VibrationBtn();
    wallet->AddCoin(10, &rewardLabel->gameObject());
    Frames(20);
    wallet->AddCoin(10, &rewardLabel->gameObject());
    EXPECT_EQ(flyingCoins(), 2 * CoinObjectManager::kCoinsPerBurst);
    Frames(240);
    EXPECT_EQ(flyingCoins(), 0);
    EXPECT_EQ(clinks(), 2 * CoinObjectManager::kCoinsPerBurst);
    EXPECT_TRUE(vibrator.vibrations.empty());
}

TEST_F(FlyingCoinsTest, PaymentsWithoutAPlaceOrWithoutATargetLeaveNoCoinBehind) {
    Build();
    wallet->AddCoin(30);
    wallet->AddCoin(30, nullptr);
    EXPECT_EQ(flyingCoins(), 0);
    EXPECT_EQ(wallet->GetCoinAmount(), 160);

    // Coins sent nowhere vanish without a sound once they would fly.
    refs.coinObjectManager->coinTargetPos = nullptr;
    wallet->AddCoin(30, &rewardLabel->gameObject());
    EXPECT_EQ(flyingCoins(), CoinObjectManager::kCoinsPerBurst);
    Frames(120);
    EXPECT_EQ(flyingCoins(), 0);
    EXPECT_EQ(clinks(), 0);
}

TEST_F(FlyingCoinsTest, AWorldObjectIsSeenWhereTheCameraShowsIt) {
    Build();
    Object* eye = scene->CreateObject("MainCamera");
    eye->AddComponent<Camera>()->isMain = true;
    Object* chest = scene->CreateObject("Chest");
    chest->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    const Vector3 seen = CoinObjectManager::CanvasPointOf(*chest);
    EXPECT_NEAR(seen.x, 540.0f, 0.01f);
    EXPECT_NEAR(seen.y, 960.0f, 0.01f);
    EXPECT_EQ(seen.z, 0.0f);
    // A canvas element is seen at its rectangle's centre.
    const Vector3 label = CoinObjectManager::CanvasPointOf(rewardLabel->gameObject());
    EXPECT_EQ(label, Vector3(540.0f, 300.0f, 0.0f));
}
