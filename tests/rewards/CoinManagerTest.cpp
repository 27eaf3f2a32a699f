/*
 * Pays and charges a wallet built by WalletFixture and holds three views of the balance against
 * each other: the number it returns, the string stored under "Coin" and the abbreviated counter
 * text. Several tests write "Coin" straight into SafePlayerPrefs; the live wallet starts from that
 * value at its next AddCoin or RemoveCoin. The restart and repair tests run a frame, reopen the
 * store and build again, so the balance they read comes from saved data and not from the earlier
 * wallet object.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/SafePlayerPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"
#include "rewards/WalletFixture.h"

namespace {
constexpr int kMax = std::numeric_limits<int>::max();

class CoinManagerTest : public WalletFixture {};
}  // namespace

TEST_F(CoinManagerTest, FirstRunSavesAndShowsTheStartingCoins) {
    Build();
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "100");
    EXPECT_EQ(wallet->GetCoinAmount(), 100);
    EXPECT_EQ(counter(), "100");
    EXPECT_EQ(CoinManager::Instance(), wallet);
}

TEST_F(CoinManagerTest, ListenersSeeTheNewBalanceBeforeTheCounterIsRedrawn) {
    Build();
    std::vector<std::pair<int, std::string>> heard;
    wallet->SubscribeChangeCoinEvent(Action<>([&] { heard.emplace_back(wallet->GetCoinAmount(), counter()); }));
    wallet->AddCoin(1150);
    wallet->RemoveCoin(250);
    wallet->AddCoin(0);  // still a change: listeners hear it and the counter is written again
    // The first payment makes 100 + 1150 = 1250 while the label still reads "100"; the charge then
    // makes 1000 under the old "1.2k", and the zero payment finds the label already at "1.0k".
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{1250, "100"}, {1000, "1.2k"}, {1000, "1.0k"}}));
    EXPECT_EQ(counter(), "1.0k");
}

TEST_F(CoinManagerTest, BalanceStaysBetweenNothingAndTheLargestAmount) {
    struct Case {
        const char* saved;
        bool add;
        int value;
        int balance;
        const char* shown;
    };
    // The last row charges a negative amount: taking away the smallest int adds 2147483648, so 100
    // passes the top and stops at kMax. That amount has no positive counterpart in an int, so the
    // sum needs a wider type.
    const Case cases[] = {
        {"100", true, 1134, 1234, "1.2k"},
        {"2147483600", true, 100, kMax, "2.1B"},  // would overflow into a debt
        {"2147483647", true, 1, kMax, "2.1B"},
        {"2147483647", true, kMax, kMax, "2.1B"},
        {"100", false, 100, 0, "0"},
        {"100", false, 101, 0, "0"},  // an overdraft stops at nothing
        {"0", false, kMax, 0, "0"},
        {"100", false, std::numeric_limits<int>::min(), kMax, "2.1B"},
    };
    Build();
    for (const Case& c : cases) {
        SafePlayerPrefs::SetString("Coin", c.saved);
        if (c.add) {
            wallet->AddCoin(c.value);
        } else {
            wallet->RemoveCoin(c.value);
        }
        EXPECT_EQ(wallet->GetCoinAmount(), c.balance) << c.saved << (c.add ? " + " : " - ") << c.value;
        EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), std::to_string(c.balance));
        EXPECT_EQ(counter(), c.shown);
    }
}

TEST_F(CoinManagerTest, CounterShowsTheBalanceAbbreviated) {
    Build();
    // Digits are cut, not rounded, so the counter never shows more than the player owns: 1999
    // gives "1.9k" and 999999 stays "999k". One decimal is kept below a hundred units, none from
    // there on: 12345 is "12.3k", 123456 is "123k".
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1.0k"},
        {"1234", "1.2k"},
        {"1999", "1.9k"},
        {"12345", "12.3k"},
        {"123456", "123k"},
        {"999999", "999k"},
        {"1000000", "1.0M"},
        {"2500000", "2.5M"},
        {"123456789", "123M"},
        {"1000000000", "1.0B"},
        {"2147483647", "2.1B"},
    };
    for (const auto& [saved, shown] : cases) {
        SafePlayerPrefs::SetString("Coin", saved);
        // Storing the string does not redraw the label; a payment of zero does, without changing
        // the balance.
        wallet->AddCoin(0);
        EXPECT_EQ(counter(), shown) << saved;
    }
}

TEST_F(CoinManagerTest, CheckAmountCountsAnEqualBalanceAsEnough) {
    Build();
    EXPECT_TRUE(wallet->CheckAmountCoin(99));
    EXPECT_TRUE(wallet->CheckAmountCoin(100));
    EXPECT_FALSE(wallet->CheckAmountCoin(101));
    wallet->RemoveCoin(100);
    EXPECT_TRUE(wallet->CheckAmountCoin(0));
    EXPECT_FALSE(wallet->CheckAmountCoin(1));
}

TEST_F(CoinManagerTest, BalanceSurvivesARestart) {
    Build();
    wallet->AddCoin(2400);
    wallet->RemoveCoin(65);
    Frames(1);  // the frame commits what it wrote
    ReopenStore();
    Build();
    EXPECT_EQ(wallet->GetCoinAmount(), 2435);
    EXPECT_EQ(counter(), "2.4k");
}

TEST_F(CoinManagerTest, DamagedBalanceIsRepairedOnceWithOneWarning) {
    struct Case {
        const char* name;
        bool enciphered;  // written through the protected store, or raw into the file
        const char* value;
    };
    const Case cases[] = {
        {"undecipherable", false, "not a cipher text!"}, {"not a number", true, "lots"}, {"a fraction", true, "12.5"},
        {"beyond 32 bits", true, "99999999999"},         {"a debt", true, "-40"},        {"empty", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        if (c.enciphered) {
            SafePlayerPrefs::SetString("Coin", c.value);
        } else {
            // Goes past SafePlayerPrefs and puts plain text under the key it really uses, so the
            // damage is in the ciphertext itself.
            PlayerPrefs::SetString(StoredKeyOf("Coin"), c.value);
        }
        Frames(1);
        ReopenStore();
        // Counted after reopening and before Build, so loading, reading and paying may add one
        // warning between them. A repair that was not written back would warn again at a later
        // read.
        const int warnings = Log::WarningCount();
        Build();
        EXPECT_EQ(counter(), "100");
        EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "100");
        wallet->AddCoin(5);
        EXPECT_EQ(wallet->GetCoinAmount(), 105);
        EXPECT_EQ(Log::WarningCount(), warnings + 1);
        SafePlayerPrefs::SetString("Coin", "100");
    }
}
