// The reference player plays a first run through the tutorial and the first levels by clicks and
// drags alone, for both kinds of player, and a campaign stopped on a real save file goes on where it
// was. Its attempt lines carry what the balance report reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "core/SafePlayerPrefs.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/ServiceSet.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "scenes/FightSimulator.h"
#include "scenes/GameSession.h"
#include "scenes/ReferencePlayer.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"

namespace {
class ReferencePlayerTest : public ::testing::Test {
protected:
    void TearDown() override { Close(); }

    void Open(ReferencePlayer::Policy policy, std::uint64_t seed = 3) {
        std::string error;
        store = SqlitePrefsBackend::Open(dir.path(), &error);
        ASSERT_NE(store, nullptr) << error;
        PlayerPrefs::SetBackend(store.get());
        services = ServiceSet::Headless(dir.path());
        session = std::make_unique<GameSession>(seed, services->services());
        runner = std::make_unique<ScenarioRunner>(*session, out);
        GameSession::RegisterCommands(*runner);
        runner->Frames(2);
        player = std::make_unique<ReferencePlayer>(*runner, policy);
    }
    void Close() {
        player.reset();
        runner.reset();
        session.reset();
        services.reset();
        PlayerPrefs::SetBackend(nullptr);
        store.reset();
    }
    // Plays until the shown level passes `last`, at most `most` attempts.
    std::vector<ReferencePlayer::Attempt> PlayTo(int last, int most = 20) {
        std::vector<ReferencePlayer::Attempt> played;
        while (player->CurrentLevel() <= last && static_cast<int>(played.size()) < most) {
            std::string error;
            auto a = player->PlayAttempt(error);
            EXPECT_TRUE(a.has_value()) << "level " << player->CurrentLevel() << ": " << error;
            if (!a) break;
            played.push_back(*a);
        }
        return played;
    }

    AssetRoot assets{AssetRoot::Shipped()};
    TempDir dir;
    std::unique_ptr<SqlitePrefsBackend> store;
    std::unique_ptr<ServiceSet> services;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScenarioRunner> runner;
    std::unique_ptr<ReferencePlayer> player;
    std::ostringstream out;
};

TEST_F(ReferencePlayerTest, BothPlayersFollowTheTutorialAndWinTheFirstLevels) {
    struct Case {
        ReferencePlayer::Policy policy;
        bool watchesAdverts;
    };
    for (const Case c : {Case{ReferencePlayer::Policy::Thrifty, false}, Case{ReferencePlayer::Policy::Adverts, true}}) {
        SCOPED_TRACE(ReferencePlayer::ToString(c.policy));
        Close();
        std::filesystem::remove_all(dir.path() + "/prefs.sqlite3");
        Open(c.policy);
        const auto played = PlayTo(5);
        ASSERT_EQ(played.size(), 5u);
        int adverts = 0;
        for (std::size_t i = 0; i < played.size(); ++i) {
            const ReferencePlayer::Attempt& a = played[i];
            EXPECT_EQ(a.level, static_cast<int>(i) + 1);
            EXPECT_TRUE(a.won);
            EXPECT_GT(a.seconds, 0.0);
            EXPECT_GT(a.enemyHealth, 0.0f);
            EXPECT_GT(a.playerHealth, 0.0f);
            // The next attempt begins with the coins this one ended with, chance chests aside.
            if (i + 1 < played.size() && played[i + 1].level != 4) {
                EXPECT_EQ(played[i + 1].coinsBefore, a.coinsAfter);
            }
            adverts += a.adverts;
        }
        // The tutorial's Archer at level 2, its Warrior merged onto the first one at level 3.
        EXPECT_EQ(played[1].recruits, 1);
        EXPECT_EQ(played[1].board[0][0].soldierType, SoldierType::Archer);
        EXPECT_EQ(played[2].board[1][2].soldierType, SoldierType::Warrior);
        EXPECT_EQ(played[2].board[1][2].soldierLevel, 2);
        // After the tutorial the strongest soldier stands in front, in the middle.
        EXPECT_EQ(played[4].board[2][2].soldierType, SoldierType::Warrior);
        EXPECT_GE(played[4].board[2][2].soldierLevel, 2);
        if (c.watchesAdverts) {
            // Every reward multiplied, and the keys of the chance chests at level 4 refilled.
            EXPECT_GE(adverts, 6);
            EXPECT_GT(played[3].coinsBefore, played[2].coinsAfter);
        } else {
            EXPECT_EQ(adverts, 0);
            EXPECT_EQ(session->DumpJson()["ads"]["rewardedShown"], 0);
        }
        Close();
        // With the game closed (the simulator builds a game of its own), the board of a line is one the fight simulator
        // takes, and wins with.
        std::string error;
        const auto board = FightSimulator::ParseBoard(FightSimulator::FormatBoard(played[4].board), &error);
        ASSERT_TRUE(board.has_value()) << error;
        const auto fight = FightSimulator::Run(5, *board, 3, &error);
        ASSERT_TRUE(fight.has_value()) << error;
        EXPECT_TRUE(fight->won) << FightSimulator::FormatBoard(played[4].board);
    }
}

TEST_F(ReferencePlayerTest, AStoppedCampaignGoesOnFromItsSave) {
    Open(ReferencePlayer::Policy::Thrifty);
    const auto first = PlayTo(2);
    ASSERT_EQ(first.size(), 2u);
    Close();
    Open(ReferencePlayer::Policy::Thrifty);
    EXPECT_EQ(player->CurrentLevel(), 3);
    const auto rest = PlayTo(3);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].level, 3);
    EXPECT_EQ(rest[0].coinsBefore, first[1].coinsAfter);
    // The tutorial resumed at its Warrior and its merge.
    EXPECT_EQ(rest[0].board[1][2].soldierLevel, 2);
}

// A save far ahead of its board (level 30 with the tutorial's three soldiers): the fight goes against
// the player, so the one who watches adverts fires boosters, three at most, buying the empty ones
// with adverts; the thrifty one fights with the board alone and tries again.
TEST_F(ReferencePlayerTest, AFightGoingAgainstThePlayerBringsOutTheBoostersOfTheOneWhoWatchesAdverts) {
    for (const auto policy : {ReferencePlayer::Policy::Adverts, ReferencePlayer::Policy::Thrifty}) {
        SCOPED_TRACE(ReferencePlayer::ToString(policy));
        Close();
        std::filesystem::remove_all(dir.path() + "/prefs.sqlite3");
        {
            std::string error;
            store = SqlitePrefsBackend::Open(dir.path(), &error);
            ASSERT_NE(store, nullptr) << error;
            PlayerPrefs::SetBackend(store.get());
            for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"MainLevelNumber", "30"},
                                                                                             {"LevelNumber", "30"},
                                                                                             {"Tutorial", "6"},
                                                                                             {"Tile(1,2)", "Warrior;2"},
                                                                                             {"Tile(0,0)", "Archer;1"},
                                                                                             {"WarriorCount", "1"},
                                                                                             {"ArcherCount", "1"},
                                                                                             {"Coin", "0"}})
                SafePlayerPrefs::SetString(key, value);
            Close();
        }
        Open(policy);
        std::string error;
        const auto first = player->PlayAttempt(error);
        ASSERT_TRUE(first.has_value()) << error;
        EXPECT_EQ(first->level, 30);
        EXPECT_FALSE(first->won);
        if (policy == ReferencePlayer::Policy::Adverts) {
            EXPECT_GE(first->boostersUsed, 1);
            EXPECT_LE(first->boostersUsed, 3);
        } else {
            EXPECT_EQ(first->boostersUsed, 0);
            EXPECT_EQ(first->adverts, 0);
        }
        // A lost level is played again.
        const auto second = player->PlayAttempt(error);
        ASSERT_TRUE(second.has_value()) << error;
        EXPECT_EQ(second->level, 30);
    }
}

TEST_F(ReferencePlayerTest, AnAttemptLineHoldsEveryFieldTheReportReads) {
    ReferencePlayer::Attempt a;
    a.level = 12;
    a.won = false;
    a.seconds = 9.2666;
    a.coinsBefore = 980;
    a.coinsAfter = 1080;
    a.recruits = 2;
    a.boostersUsed = 1;
    a.adverts = 3;
    a.board[2][2] = {SoldierType::Warrior, 3};
    a.enemyHealth = 672.4f;
    a.playerHealth = 1079.0f;
    const std::string line = ReferencePlayer::ToJson(a, 2).dump();
    EXPECT_EQ(
        line,
        "{\"level\":12,\"attempt\":2,\"result\":\"loss\",\"seconds\":9.27,\"coinsBefore\":980,\"coinsAfter\":1080,"
        "\"recruits\":2,\"boostersUsed\":1,\"adverts\":3,\"board\":\"" +
            FightSimulator::FormatBoard(a.board) + "\",\"enemyHealth\":672,\"playerHealth\":1079}");
    EXPECT_EQ(ReferencePlayer::ParsePolicy("thrifty"), ReferencePlayer::Policy::Thrifty);
    EXPECT_EQ(ReferencePlayer::ParsePolicy("adverts"), ReferencePlayer::Policy::Adverts);
    EXPECT_FALSE(ReferencePlayer::ParsePolicy("Thrifty").has_value());
}

// The layout the player stands its army in, which the content tools model: strongest first from the
// row facing the enemy, middle out; a Warrior before an Archer of its level; whatever the board held
// where, and the rest of the tiles empty.
TEST(ReferencePlayerLayoutTest, TheStrongestStandInFrontFromTheMiddleOut) {
    const std::string scattered =
        "Archer;5,Null;1,Warrior;1,Null;1,Null;1,Null;1,Archer;1,Null;1,Warrior;5,Null;1,Null;1,Warrior;3,Null;1,Null;"
        "1,"
        "Archer;2";
    const auto board = FightSimulator::ParseBoard(scattered, nullptr);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(FightSimulator::FormatBoard(ReferencePlayer::StrongestInFront(*board)),
              "Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Archer;1,Null;1,Null;1,Archer;2,Archer;5,Warrior;5,"
              "Warrior;3,Warrior;1");
    // A full board fills row 2, then row 1, then row 0, each from the middle out.
    TileManager::BoardGrid full{};
    for (int i = 0; i < 15; ++i) full[i / 5][i % 5] = {i % 2 ? SoldierType::Archer : SoldierType::Warrior, 1 + i / 2};
    const TileManager::BoardGrid laid = ReferencePlayer::StrongestInFront(full);
    EXPECT_EQ(laid[2][2].soldierLevel, 8);
    EXPECT_EQ(laid[2][1].soldierType, SoldierType::Warrior);
    EXPECT_EQ(laid[2][1].soldierLevel, 7);
    EXPECT_EQ(laid[2][3].soldierType, SoldierType::Archer);
    EXPECT_EQ(laid[2][3].soldierLevel, 7);
    EXPECT_EQ(laid[0][4].soldierType, SoldierType::Archer);
    EXPECT_EQ(laid[0][4].soldierLevel, 1);
    // An empty board stays empty.
    EXPECT_EQ(FightSimulator::FormatBoard(ReferencePlayer::StrongestInFront(TileManager::BoardGrid{})),
              FightSimulator::FormatBoard(TileManager::BoardGrid{}));
}
}  // namespace
