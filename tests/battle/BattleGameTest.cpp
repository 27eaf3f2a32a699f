#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/SoldierAttack.h"
#include "battle/SoldierAttackController.h"
#include "board/SoldierLevels.h"
#include "core/GameManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Random.h"
#include "scenes/FightSimulator.h"
#include "scenes/GameSession.h"
#include "scenes/SoundBank.h"
#include "support/GameFixture.h"
#include "support/GameProcess.h"

namespace {

TileManager::BoardGrid Board(const std::string& text) {
    std::string error;
    auto board = FightSimulator::ParseBoard(text, &error);
    EXPECT_TRUE(board.has_value()) << error;
    return board.value_or(TileManager::BoardGrid{});
}

// `count` tiles of `tile` in board order, then `rest` on every other tile.
std::string Repeat(const std::string& tile, int count, const std::string& rest = "Null;1") {
    std::string text;
    for (int i = 0; i < 15; ++i) text += (i ? "," : "") + (i < count ? tile : rest);
    return text;
}

// The given tiles first in board order, the rest empty.
std::string Tiles(const std::vector<std::string>& first) {
    std::string text;
    for (std::size_t i = 0; i < 15; ++i) text += (i ? "," : "") + (i < first.size() ? first[i] : std::string("Null;1"));
    return text;
}

// The whole game scene on the fixture's save file, with a saved level and board, as a player who
// comes back to the game finds it.
class BattleGameTest : public GameFixture {
protected:
    void Save(int level, const TileManager::BoardGrid& board) {
        SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(level));
        SafePlayerPrefs::SetString("LevelNumber", std::to_string(level));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                SafePlayerPrefs::SetString("Tile(" + std::to_string(r) + "," + std::to_string(c) + ")",
                                           board[r][c].ToString());
    }
    void Start() {
        SceneServices services;
        services.audio = &audio;
        services.vibrator = &vibrator;
        session = std::make_unique<GameSession>(7, services);
        gm = GameManager::Instance();
    }
    // Frames until the fight has a result; -1 when there is none after ten game minutes.
    int FightToTheEnd() {
        gm->PlayLevel();
        for (int i = 1; i <= 60 * 600; ++i) {
            session->StepFrame();
            if (!gm->isPlaying()) return i;
        }
        return -1;
    }
    std::map<std::string, std::string> SavedBoard() const {
        std::map<std::string, std::string> tiles;
        for (const auto& [key, value] : SafePlayerPrefs::Entries())
            if (key.rfind("Tile(", 0) == 0) tiles[key] = value;
        return tiles;
    }
    SoldierAttackController* Army(bool enemy) const {
        for (SoldierAttackController* c : session->scene().FindAll<SoldierAttackController>())
            if (c->isEnemy == enemy) return c;
        return nullptr;
    }
    // The home screen of a player long past the tutorial, played through the scenario runner's
    // pointer path. It answers a finger from its second frame; with this seed the house banner opens
    // over it and is closed first.
    void StartAtHome(int level, const TileManager::BoardGrid& board) {
        Close();
        Save(level, board);
        SafePlayerPrefs::SetString("Tutorial", "6");
        SafePlayerPrefs::SetString("ChestKey", "0");  // (the keys an earlier case won open no chests)
        Start();
        runner = std::make_unique<ScenarioRunner>(*session, dumps);
        GameSession::RegisterCommands(*runner);
        Run("frames 2");
        if (session->scene().FindObject("BannerPanelObject")->activeInHierarchy()) Run("click BannerCloseButton");
    }
    void Run(const std::string& line) {
        std::string error;
        ASSERT_TRUE(runner->RunLine(line, 0, error)) << error;
    }
    // Frames until the fight under way has a result, at most ten game minutes.
    int FightOn() {
        int frames = 0;
        while (gm->isPlaying() && frames < 60 * 600) {
            session->StepFrame();
            ++frames;
        }
        return frames;
    }
    // The game closed, as before a fight of the simulator, which plays in a scene of its own.
    void Close() {
        runner.reset();
        session.reset();
    }
    void TearDown() override {
        Close();
        GameFixture::TearDown();
    }

    std::ostringstream dumps;
    std::unique_ptr<ScenarioRunner> runner;
    std::unique_ptr<GameSession> session;
    GameManager* gm = nullptr;
};

TEST_F(BattleGameTest, ABoardOfTopSoldiersWinsLevelOneAndMovesBothCountersOn) {
    const std::string top = "Warrior;" + std::to_string(kMaxWarriorLevel);
    Save(1, Board(Repeat(top, 10, "Archer;" + std::to_string(kMaxArcherLevel))));
    Start();
    const auto before = SavedBoard();
    ASSERT_GT(FightToTheEnd(), 0);
    EXPECT_EQ(gm->gameStatus(), GameManager::GameStatus::LevelWin);
    EXPECT_EQ(SafePlayerPrefs::GetString("MainLevelNumber"), "2");
    EXPECT_EQ(SafePlayerPrefs::GetString("LevelNumber"), "2");
    EXPECT_EQ(SavedBoard(), before);
    EXPECT_EQ(Army(true)->soldierAttacks().size(), 0u);
    EXPECT_EQ(Army(false)->lostHealthPercentage() < 100, true);
    EXPECT_EQ(Army(true)->lostHealthPercentage(), 100);
}

TEST_F(BattleGameTest, OneWarriorLosesLevelThreeHundredAndTheCountersStay) {
    Save(300, Board(Repeat("Warrior;1", 1)));
    Start();
    const auto before = SavedBoard();
    ASSERT_GT(FightToTheEnd(), 0);
    EXPECT_EQ(gm->gameStatus(), GameManager::GameStatus::GameOver);
    EXPECT_EQ(SafePlayerPrefs::GetString("MainLevelNumber"), "300");
    EXPECT_EQ(SafePlayerPrefs::GetString("LevelNumber"), "300");
    EXPECT_EQ(SavedBoard(), before);
    EXPECT_EQ(Army(false)->soldierAttacks().size(), 0u);
}

// A headless fight plays every sound into the recording by name, yet no clip's samples are made:
// only an audio device asks for them, and then they are the whole sound.
TEST_F(BattleGameTest, AFightRecordsItsSoundsByNameAndSynthesisesNone) {
    Save(20, Board(Repeat("Warrior;2", 10, "Archer;2")));
    Start();
    ASSERT_GT(FightToTheEnd(), 0);
    std::set<std::string> played;
    for (const auto& play : audio.plays) played.insert(play.clip);
    const char* result = gm->gameStatus() == GameManager::GameStatus::LevelWin ? "LevelWin" : "GameOver";
    for (const char* clip : {"Blow", "BowShot", result}) EXPECT_EQ(played.count(clip), 1u) << clip;

    const SoundBank& bank = SoundBank::Get();
    const AudioClipRef clips[] = {bank.click, bank.merge, bank.blow, bank.bowShot, bank.hit, bank.coin, bank.levelWin,
                                  bank.gameOver};
    for (const AudioClipRef& clip : clips) EXPECT_FALSE(clip->synthesised()) << clip->name();

    const std::vector<float>& jingle = bank.levelWin->samples();
    EXPECT_TRUE(bank.levelWin->synthesised());
    EXPECT_NEAR(bank.levelWin->length(), 1.0f, 0.01f);
    EXPECT_GT(*std::max_element(jingle.begin(), jingle.end()), 0.1f);
    for (float v : jingle) ASSERT_LE(std::abs(v), 1.0f);
    EXPECT_EQ(&bank.levelWin->samples(), &jingle);
}

TEST_F(BattleGameTest, AnEmptyBoardLosesAtTheFirstFrame) {
    Save(5, Board(Repeat("Null;1", 0)));
    Start();
    EXPECT_EQ(FightToTheEnd(), 1);
    EXPECT_EQ(gm->gameStatus(), GameManager::GameStatus::GameOver);
}

TEST_F(BattleGameTest, TheFallenStandAgainAtTheNextLevelAndTheDumpShowsBothArmies) {
    Save(2, Board(Repeat("Warrior;1", 1)));
    Start();
    nlohmann::ordered_json state = session->DumpJson();
    ASSERT_TRUE(state.contains("enemy"));
    ASSERT_EQ(state["enemy"].size(), 3u);
    ASSERT_EQ(state["enemy"][0].size(), 5u);
    const int enemies = state["armies"]["enemy"]["alive"].get<int>();
    EXPECT_GT(enemies, 0);
    EXPECT_EQ(state["armies"]["player"]["alive"], 1);
    EXPECT_EQ(state["armies"]["player"]["health"], state["armies"]["player"]["maxHealth"]);

    SoldierAttackController* mine = Army(false);
    SoldierAttack* warrior = mine->soldierAttacks().at(0);
    const float full = warrior->maxHealthValue();
    ASSERT_GT(FightToTheEnd(), 0);
    // Whatever the result, someone fell; a new level brings every soldier back, fresh.
    gm->NewLevel();
    session->StepFrame();
    state = session->DumpJson();
    EXPECT_EQ(state["status"], "Idle");
    EXPECT_EQ(state["armies"]["player"]["alive"], 1);
    EXPECT_EQ(state["armies"]["enemy"]["alive"].get<int>(), enemies);
    EXPECT_EQ(state["armies"]["enemy"]["health"], state["armies"]["enemy"]["maxHealth"]);
    EXPECT_FALSE(warrior->isDead());
    EXPECT_FLOAT_EQ(warrior->healthValue(), full);
}

// ---- The simulator ---------------------------------------------------------------------------

TEST(FightSimulatorTest, BadBoardTextsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"fourteen tiles", Repeat("Null;1", 15).substr(7)},
        {"sixteen tiles", Repeat("Null;1", 15) + ",Null;1"},
        {"a trailing comma", Repeat("Null;1", 15) + ","},
        {"no separator", "Warrior1," + Repeat("Null;1", 15).substr(7)},
        {"unknown kind", "Knight;1," + Repeat("Null;1", 15).substr(7)},
        {"a Dragon", "Dragon;1," + Repeat("Null;1", 15).substr(7)},
        {"level 0", "Archer;0," + Repeat("Null;1", 15).substr(7)},
        {"above the highest", "Warrior;" + std::to_string(kMaxWarriorLevel + 1) + "," + Repeat("Null;1", 15).substr(7)},
        {"not a number", "Warrior;x," + Repeat("Null;1", 15).substr(7)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(FightSimulator::ParseBoard(c.text, &error).has_value());
        EXPECT_FALSE(error.empty());
        std::ostringstream out, err;
        EXPECT_EQ(RunFightSimulation(1, c.text, 1, out, err), 2);
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(err.str().find("--board"), std::string::npos);
    }
    // An empty tile's level is never judged; the text reads back as written.
    const std::string ok =
        "Null;0,Warrior;1,Archer;" + std::to_string(kMaxArcherLevel) + "," + Repeat("Null;7", 15).substr(21);
    const auto board = FightSimulator::ParseBoard(ok, nullptr);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(FightSimulator::FormatBoard(*board), ok);
}

TEST(FightSimulatorTest, ALevelOutsideTheDesignIsRefused) {
    for (int level : {0, 301, -1}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunFightSimulation(level, Repeat("Warrior;1", 1), 1, out, err), 2);
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(err.str().find("level"), std::string::npos);
    }
}

// The tutorial's promise: its boards, where they stand, win the first three levels.
TEST(FightSimulatorTest, TheTutorialsBoardsWinTheFirstThreeLevels) {
    const std::string boards[] = {
        "Null;0,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0,Warrior;1,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0",
        "Archer;1,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0,Warrior;1,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0",
        "Archer;1,Null;1,Null;0,Null;0,Null;0,Null;0,Null;0,Warrior;2,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0,Null;0",
    };
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        std::string error;
        const auto result = FightSimulator::Run(level, Board(boards[level - 1]), 1, &error);
        ASSERT_TRUE(result.has_value()) << error;
        EXPECT_TRUE(result->won);
        EXPECT_EQ(result->enemy.alive, 0);
        EXPECT_GT(result->player.health, 0.0f);
    }
}

// Fights are worked out in floats: a change to the engine that only sums the same numbers in
// another order moves a close fight's margins, and across the content the board a player needs.
// These lines pin a few fights to the last digit, the crowded ones among them, so that such a
// change shows here rather than in the content's balance. (A retune of the content changes them.)
TEST(FightSimulatorTest, FightsPlayTheSameFromOneBuildToTheNext) {
    struct Case {
        int level;
        const char* board;
        const char* line;
    };
    const Case cases[] = {
        // The thrifty player's boards of its first campaign at these levels, and a crowded board.
        {95, "Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Warrior;1,Archer;2,Archer;1,Null;1,Archer;5,Archer;6,Warrior;6,"
             "Warrior;5,Warrior;3",
         R"({"level":95,"result":"LevelWin","seconds":14.017,"player":{"alive":4,"health":1895},"enemy":{"alive":0,"health":0}})"},
        {250, "Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Archer;2,Null;1,Null;1,Archer;4,Archer;8,Warrior;8,"
              "Warrior;5,Archer;3",
         R"({"level":250,"result":"LevelWin","seconds":17.617,"player":{"alive":2,"health":1416},"enemy":{"alive":0,"health":0}})"},
        {55, "Warrior;3,Warrior;3,Warrior;3,Warrior;3,Warrior;3,Warrior;3,Warrior;3,Warrior;3,Warrior;3,Warrior;3,Warrior;3,"
             "Warrior;3,Warrior;3,Warrior;3,Warrior;3",
         R"({"level":55,"result":"GameOver","seconds":22.817,"player":{"alive":0,"health":0},"enemy":{"alive":3,"health":1789}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::ostringstream out, err;
        ASSERT_EQ(RunFightSimulation(c.level, c.board, 1, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), std::string(c.line) + "\n");
    }
}

// `warmerge --simulate` leaves the fight's scene standing as its process ends: the line it prints
// and its exit status are those of the fight played in the game, for every seed, and the process
// ends clean (under the sanitizers, nothing it leaves standing counts as lost).
TEST(FightSimulatorTest, TheExecutablePrintsTheFightTheGamePlays) {
    const std::string board =
        "Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Archer;2,Null;1,Null;1,Archer;4,Archer;8,Warrior;8,Warrior;5,"
        "Archer;3";
    for (const std::uint64_t seed : {1u, 7u}) {
        SCOPED_TRACE(seed);
        std::ostringstream inGame, err;
        ASSERT_EQ(RunFightSimulation(250, board, seed, inGame, err), 0) << err.str();
        std::string out, errors;
        EXPECT_EQ(GameProcess::Run({"--simulate", "250", "--board", board, "--seed", std::to_string(seed)}, "", &out,
                                   &errors),
                  0);
        EXPECT_EQ(out, inGame.str());
        EXPECT_EQ(errors, "");
    }
    std::string errors;
    EXPECT_EQ(GameProcess::Run({"--simulate", "301", "--board", board}, "", nullptr, &errors), 2);
    EXPECT_EQ(errors, "warmerge: --simulate: the level must be 1 to 300\n");
}

// The player presses Attack whenever they like: however many frames the board stood idle before,
// the fight in the game is the fight the simulator plays for the same board and level, to the last
// digit (the world's 50 Hz steps fall differently against the 60 Hz frames every frame, six
// frames round). A close fight shows it: one of these ended with the enemy keeping 98 to 966 health
// depending on the frame of the attack.
TEST_F(BattleGameTest, AFightPlaysTheSameWhateverFrameTheAttackFallsOn) {
    struct Case {
        int level;
        std::string board;
    };
    const Case cases[] = {
        {95,
         "Null;1,Archer;5,Archer;6,Archer;3,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Warrior;1,Warrior;5,Warrior;6,"
         "Warrior;3,Null;1"},
        {55, Repeat("Warrior;3", 15)},
    };
    for (const Case& c : cases) {
        Close();
        std::string error;
        const auto simulated = FightSimulator::Run(c.level, Board(c.board), 7, &error);
        ASSERT_TRUE(simulated.has_value()) << error;
        for (int idleFrames = 0; idleFrames <= 6; ++idleFrames) {
            SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << idleFrames << " idle frames");
            StartAtHome(c.level, Board(c.board));
            for (int i = 0; i < idleFrames; ++i) session->StepFrame();
            Run("click AttackButton");
            ASSERT_TRUE(gm->isPlaying());
            // The click's release frame is the fight's first.
            const int fightFrames = 1 + FightOn();
            EXPECT_EQ(gm->gameStatus() == GameManager::GameStatus::LevelWin, simulated->won);
            EXPECT_EQ(fightFrames, std::lround(simulated->seconds / FightSimulator::kFrameTime));
            EXPECT_EQ(Army(false)->soldierAttacks().size(), static_cast<std::size_t>(simulated->player.alive));
            EXPECT_EQ(Army(false)->currentHealth(), simulated->player.health);
            EXPECT_EQ(Army(true)->soldierAttacks().size(), static_cast<std::size_t>(simulated->enemy.alive));
            EXPECT_EQ(Army(true)->currentHealth(), simulated->enemy.health);
        }
    }
}

// What a fight looked like leaves the game's luck alone: a booster's strike shakes the camera for
// every frame it lasts, yet after the fight the chance chests, the house banner and the review
// request draw the same numbers as after the same level won without it.
TEST_F(BattleGameTest, HowAFightLookedLeavesTheGamesLuckAlone) {
    // Two Warriors of level 6 in the middle row, where a player reaching the first booster's level
    // stands them.
    const auto board = Board(Tiles({"Null;1", "Null;1", "Null;1", "Null;1", "Null;1", "Null;1", "Warrior;6", "Null;1",
                                    "Warrior;6"}));
    std::vector<std::uint32_t> luck[2], look[2];
    for (int strikes = 0; strikes < 2; ++strikes) {
        SCOPED_TRACE(strikes);
        StartAtHome(5, board);
        Run("click AttackButton");
        if (strikes) Run("click BoosterButton0");
        FightOn();
        EXPECT_EQ(gm->gameStatus(), GameManager::GameStatus::LevelWin);
        Random luckAfter = session->scene().random();
        Random lookAfter = session->scene().lookRandom();
        for (int i = 0; i < 8; ++i) {
            luck[strikes].push_back(static_cast<std::uint32_t>(luckAfter.Range(0, 1 << 30)));
            look[strikes].push_back(static_cast<std::uint32_t>(lookAfter.Range(0, 1 << 30)));
        }
    }
    EXPECT_NE(look[0], look[1]);  // the strike did shake the camera
    EXPECT_EQ(luck[0], luck[1]);
}

TEST_F(BattleGameTest, TheSimulatorRepeatsItselfAndLeavesTheSaveAlone) {
    SafePlayerPrefs::SetString("MainLevelNumber", "42");
    PlayerPrefs::Commit();
    const auto keysBefore = PlayerPrefs::Keys();
    const std::string board = Tiles({"Warrior;2", "Archer;1"});
    std::ostringstream first, second, err;
    ASSERT_EQ(RunFightSimulation(3, board, 5, first, err), 0) << err.str();
    ASSERT_EQ(RunFightSimulation(3, board, 5, second, err), 0) << err.str();
    EXPECT_EQ(first.str(), second.str());
    const nlohmann::json line = nlohmann::json::parse(first.str());
    EXPECT_EQ(line["level"], 3);
    EXPECT_TRUE(line["result"] == "LevelWin" || line["result"] == "GameOver");
    EXPECT_GT(line["seconds"].get<double>(), 0.0);
    for (const char* side : {"player", "enemy"}) {
        EXPECT_TRUE(line[side]["alive"].is_number_integer());
        EXPECT_TRUE(line[side]["health"].is_number());
    }
    EXPECT_EQ(PlayerPrefs::Backend(), store.get());
    EXPECT_EQ(PlayerPrefs::Keys(), keysBefore);
    EXPECT_EQ(SafePlayerPrefs::GetString("MainLevelNumber"), "42");
}

}  // namespace
