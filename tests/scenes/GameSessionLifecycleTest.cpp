// The game as a phone's app and a desktop game: leaving it stops every clock of the game (the
// fight, its timed blows, the result panels' wait), silences it and commits the save; coming back
// goes on from that very moment. Escape ends the game only on the home screen with nothing over it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/ScenarioRunner.h"
#include "scenes/GameSession.h"
#include "support/GameFixture.h"

namespace {
class GameSessionLifecycleTest : public GameFixture {
protected:
    void Start() {
        SceneServices services;
        services.audio = &audio;
        services.vibrator = &vibrator;
        session = std::make_unique<GameSession>(7, services);
        runner = std::make_unique<ScenarioRunner>(*session, out);
        GameSession::RegisterCommands(*runner);
        // With this seed the house advert opens over the first home screen.
        Run("frames 2\n");
        ASSERT_TRUE(State()["objects"]["BannerPanelObject"]["active"].get<bool>());
    }
    void CloseHouseAdvert() { Run("click BannerCloseButton\n"); }
    void Run(const std::string& script) {
        std::istringstream in(script);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::string error;
        ASSERT_TRUE(runner->RunLines(lines, error)) << error;
    }
    nlohmann::json State() { return nlohmann::json::parse(session->Dump()); }
    // What another reader of the save file finds committed in it.
    int CommittedEntries() const {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2((dir.path() + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }
    void TearDown() override {
        runner.reset();
        session.reset();
        GameFixture::TearDown();
    }

    std::ostringstream out;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(GameSessionLifecycleTest, AwayNoTimePassesInAFightTheSoundStopsAndTheSaveIsCommitted) {
    Start();
    CloseHouseAdvert();
    Run("add-soldier Warrior\nadd-soldier Archer\nclick AttackButton\nseconds 1.5\n");
    const nlohmann::json before = State();
    ASSERT_EQ(before["status"], "Playing");
    const std::size_t sounds = audio.plays.size();

    // Something written in this frame and not yet committed is in the file once the player leaves.
    const int committed = CommittedEntries();
    PlayerPrefs::SetString("written-just-before-leaving", "1");
    Run("app leave\n");
    EXPECT_TRUE(session->away());
    EXPECT_TRUE(audio.muted);
    EXPECT_EQ(CommittedEntries(), committed + 1);

    Run("seconds 30\nframes 200\n");
    const nlohmann::json away = State();
    EXPECT_EQ(away["time"], before["time"]);
    EXPECT_EQ(away["armies"], before["armies"]) << "no blow lands while the player is away";
    EXPECT_EQ(away["status"], "Playing");
    EXPECT_EQ(audio.plays.size(), sounds);

    // Leaving twice is leaving once; coming back, the fight goes on from where it stood.
    Run("app leave\napp return\n");
    EXPECT_FALSE(audio.muted);
    Run("seconds 2\n");
    const nlohmann::json back = State();
    EXPECT_NEAR(back["time"].get<double>(), before["time"].get<double>() + 2.0, 0.05);
    EXPECT_NE(back["armies"], before["armies"]);
    EXPECT_FALSE(session->ended());
}

TEST_F(GameSessionLifecycleTest, EscapeEndsTheGameOnlyOnTheHomeScreen) {
    Start();
    // Over the house advert and over the cards panel, Escape leaves the game running.
    Run("key escape\n");
    EXPECT_FALSE(session->ended());
    CloseHouseAdvert();
    Run("click CardsButton\nkey escape\n");
    ASSERT_TRUE(State()["objects"]["CardsPanel"]["active"].get<bool>());
    EXPECT_FALSE(session->ended());
    // In a fight too.
    Run("click CardsCloseButton\nclick AttackButton\nkey escape\n");
    EXPECT_FALSE(session->ended());
    // The next level's home screen: Escape ends the game and later lines run nothing.
    Run("seconds 20\nclick CollectButton\nseconds 3\n");
    ASSERT_EQ(State()["status"], "Idle");
    ASSERT_TRUE(State()["objects"]["HomePanel"]["active"].get<bool>());
    Run("key escape\n");
    EXPECT_TRUE(session->ended());
    const auto frame = State()["frame"];
    Run("frames 10\nseconds 1\n");
    EXPECT_EQ(State()["frame"], frame);
}

TEST_F(GameSessionLifecycleTest, TheCloseButtonEndsTheGameAnywhere) {
    Start();
    CloseHouseAdvert();
    Run("click AttackButton\napp close\n");
    EXPECT_TRUE(session->ended());
}
}  // namespace
