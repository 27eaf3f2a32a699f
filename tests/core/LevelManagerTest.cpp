#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "platform/scene/Log.h"
#include "platform/ui/Text.h"
#include "support/AssetRoot.h"
#include "support/GameFixture.h"

namespace {
class LevelManagerTest : public GameFixture {
protected:
    // The scene of the game's level progression: the game manager first, then the levels and their
    // label; the first level loads at the game manager's start, after every other start.
    void Build() {
        AddGameManager();
        Object* levels = scene->CreateObject("LevelManager");
        levelManager = levels->AddComponent<LevelManager>();
        label = scene->CreateObject("LevelNumberText")->AddComponent<Text>();
        levelManager->levelNumberText = label;
        scene->SetLateStart({gameManager});
    }
    // Builds the scene with these saved counters (nothing saved when empty) and starts it.
    void Start(const std::string& main, const std::string& shown) {
        if (!main.empty()) SafePlayerPrefs::SetString("MainLevelNumber", main);
        if (!shown.empty()) SafePlayerPrefs::SetString("LevelNumber", shown);
        Build();
        scene->Begin();
    }
    void Win() {
        gameManager->PlayLevel();
        gameManager->LevelWin();
        gameManager->NewLevel();
    }
    static std::string Saved(const std::string& key) { return SafePlayerPrefs::GetString(key).value_or("?"); }
    // The formation now shown has the cells of this designed level.
    bool Shows(int level) const {
        const LevelEnemyGrid* current = levelManager->currentLevelEnemies();
        const auto expected = ResourcesManager::GetLevelEnemies(level);
        return current && expected && current->cell(0, 0) == expected->cell(0, 0);
    }

    AssetRoot root{AssetRoot::Fixtures()};
    LevelManager* levelManager = nullptr;
    Text* label = nullptr;
};
}  // namespace

TEST_F(LevelManagerTest, FirstRunStartsAtLevelOne) {
    const int warnings = Log::WarningCount();
    Start("", "");
    EXPECT_EQ(Saved("MainLevelNumber"), "1");
    EXPECT_EQ(Saved("LevelNumber"), "1");
    EXPECT_EQ(label->text(), "Level 1");
    EXPECT_EQ(levelManager->levelCount(), 300);
    EXPECT_TRUE(Shows(1));
    EXPECT_EQ(Log::WarningCount(), warnings);
}

TEST_F(LevelManagerTest, CountersThroughWinsAndLosses) {
    struct Case {
        const char* name;
        std::string main, shown;
        int wins;
        std::string mainAfter, shownAfter;
        int levelShownAfter;
    };
    const std::vector<Case> cases = {
        {"wins move both counters together", "1", "1", 2, "3", "3", 3},
        {"winning 299 reaches the last level", "299", "299", 1, "300", "300", 300},
        {"level 300 is replayed while the shown number rises", "300", "300", 2, "300", "302", 300},
        {"after the last level only the shown number moves", "300", "305", 1, "300", "306", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        Start(c.main, c.shown);
        EXPECT_EQ(label->text(), "Level " + c.shown);
        EXPECT_TRUE(Shows(std::stoi(c.main)));
        for (int i = 0; i < c.wins; ++i) Win();
        EXPECT_EQ(Saved("MainLevelNumber"), c.mainAfter);
        EXPECT_EQ(Saved("LevelNumber"), c.shownAfter);
        EXPECT_EQ(label->text(), "Level " + c.shownAfter);
        EXPECT_TRUE(Shows(c.levelShownAfter));
        EXPECT_EQ(gameManager->mainLevelNumber(), std::stoi(c.mainAfter));
    }
}

TEST_F(LevelManagerTest, ALostLevelIsPlayedAgain) {
    Start("3", "3");
    gameManager->PlayLevel();
    gameManager->GameOver();
    gameManager->NewLevel();
    EXPECT_EQ(Saved("MainLevelNumber"), "3");
    EXPECT_EQ(Saved("LevelNumber"), "3");
    EXPECT_TRUE(Shows(3));
}

// A damaged designed level is repaired to the shown level (at most the last designed one), or to 1
// when the shown level is damaged too; a damaged shown level is repaired to the designed level. Each
// damaged entry gives one warning, and the label never falls behind the player's progress.
TEST_F(LevelManagerTest, DamagedCountersAreRepairedWithOneWarning) {
    struct Case {
        const char* name;
        std::string main, shown;
        bool undecipherableMain;
        std::string mainAfter, shownAfter;
        int warnings = 1;
    };
    const std::vector<Case> cases = {
        {"unparsable designed level", "abc", "120", false, "120", "120"},
        {"designed level 0", "0", "5", false, "5", "5"},
        {"designed level beyond the last, shown level 300", "301", "300", false, "300", "300"},
        {"designed level beyond the last, shown level beyond it", "999", "450", false, "300", "450"},
        {"undecipherable designed level", "", "4", true, "4", "4"},
        {"both damaged", "abc", "x", false, "1", "1", 2},
        {"damaged designed level, shown level 0", "-3", "0", false, "1", "1", 2},
        {"unparsable shown level", "42", "4x2", false, "42", "42"},
        {"negative shown level", "7", "-7", false, "7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene();
        if (c.undecipherableMain) store->SetString(StoredKeyOf("MainLevelNumber"), "not base64 !");
        const int warnings = Log::WarningCount();
        Start(c.main, c.shown);
        EXPECT_EQ(Log::WarningCount() - warnings, c.warnings);
        EXPECT_EQ(Saved("MainLevelNumber"), c.mainAfter);
        EXPECT_EQ(Saved("LevelNumber"), c.shownAfter);
        EXPECT_EQ(label->text(), "Level " + c.shownAfter);
        // Once repaired, the counters read without further warnings.
        Win();
        EXPECT_EQ(Log::WarningCount() - warnings, c.warnings);
        // Counters that agreed after the repair move on together until level 300 is won.
        if (c.mainAfter == c.shownAfter && c.mainAfter != "300") {
            EXPECT_EQ(Saved("MainLevelNumber"), Saved("LevelNumber"));
        }
    }
}

// A level whose file is missing logs its error once and leaves the formation of the last level that
// could be loaded, and the game goes on.
TEST_F(LevelManagerTest, AnUnloadableLevelKeepsThePreviousFormationAndPlaysNoFight) {
    Start("3", "3");
    ASSERT_TRUE(Shows(3));
    const int errors = Log::ErrorCount();
    Win();  // level 4 has no file among the fixtures
    EXPECT_EQ(Saved("MainLevelNumber"), "4");
    EXPECT_TRUE(Shows(3));
    // The formation stands for the player to see, but no fight is played against it.
    gameManager->PlayLevel();
    EXPECT_FALSE(gameManager->isPlaying());
    gameManager->NewLevel();
    EXPECT_TRUE(Shows(3));
    gameManager->PlayLevel();
    EXPECT_FALSE(gameManager->isPlaying());
    EXPECT_EQ(Log::ErrorCount() - errors, 1);
}
