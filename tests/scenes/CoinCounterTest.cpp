// The number drawn in the coin counter: it counts up to a payment as its flying coins land and
// ends on the wallet's own text, while a charge shows at once; the wallet itself never waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/CoinManager.h"
#include "scenes/CoinCounter.h"
#include "support/GameSceneFixture.h"

namespace {
class CoinCounterTest : public GameSceneFixture {
protected:
    // The numbers drawn in each frame over a few seconds, as amounts.
    std::vector<long long> ShownOver(float seconds) {
        std::vector<long long> shown;
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Frames(1);
            shown.push_back(CoinCounter::AmountOf(TextOf("ShownCoinTxt")));
        }
        return shown;
    }
};

TEST_F(CoinCounterTest, APaymentCountsUpAsItsCoinsLandAndAChargeShowsAtOnce) {
    const struct {
        const char* name;
        const char* balance;
        int paid;
        const char* after;
    } cases[] = {{"small amounts", "100", 400, "500"}, {"abbreviated", "1500", 1000, "2.5k"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SafePlayerPrefs::SetString("Coin", c.balance);
        Start();
        EXPECT_EQ(TextOf("ShownCoinTxt"), TextOf("CoinTxt"));
        const long long before = CoinCounter::AmountOf(TextOf("CoinTxt"));
        CoinManager::Instance()->AddCoin(c.paid, Named("LevelCoinTransform"));
        EXPECT_EQ(TextOf("CoinTxt"), c.after) << "the wallet's label waits for the coins";
        const std::vector<long long> shown = ShownOver(4.0f);
        int between = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (i > 0) {
                EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
            }
            between += shown[i] > before && shown[i] < CoinCounter::AmountOf(c.after);
        }
        EXPECT_GE(between, 3) << "it jumped";
        EXPECT_EQ(TextOf("ShownCoinTxt"), c.after);
        // A charge has no coins to wait for.
        CoinManager::Instance()->RemoveCoin(100);
        Frames(1);
        EXPECT_EQ(TextOf("ShownCoinTxt"), TextOf("CoinTxt"));
        NewScene();
    }
}

TEST(CoinCounterAmount, ReadsTheCounterAsNearAsItsTextTells) {
    const struct {
        const char* words;
        long long amount;
    } cases[] = {{"0", 0},         {"999", 999},         {"1.0k", 1000},      {"1.2k", 1200}, {"12.3k", 12300},
                 {"123k", 123000}, {"2.1B", 2100000000}, {"35.0M", 35000000}, {"", -1},       {"lots", -1},
                 {"1.", -1},       {"1.2q", -1},         {".5k", -1},         {"1.23k", -1}};
    for (const auto& c : cases) EXPECT_EQ(CoinCounter::AmountOf(c.words), c.amount) << '"' << c.words << '"';
}
}  // namespace
