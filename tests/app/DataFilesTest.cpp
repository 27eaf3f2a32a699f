// The files the game reads, damaged as a failing disk or a careless edit leaves them, through the
// real executable: a data folder file in the wrong shape never ends the game, and damaged game data
// never turns into the result of a fight.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildSettings.h"
#include "support/AssetRoot.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// Counts overlapping matches too, since each search resumes one character after the last match
// began: "aa" is found twice in "aaa". The tests use it to prove that a message came exactly once.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A copy of the shipped assets that the game plays from for as long as it lives.
class AssetCopy {
public:
    AssetCopy() {
        // The copy comes before the variable is set: if copying throws, the destructor does not
        // run, and the variable would otherwise stay set for the tests that follow.
        std::filesystem::copy(AssetRoot::Shipped(), _dir.path(), std::filesystem::copy_options::recursive);
        ::setenv("WARMERGE_ASSETS", _dir.path().c_str(), 1);
    }
    // The variable belongs to the whole process, so two copies must not live at once: the end of
    // either would unset it for both.
    ~AssetCopy() { ::unsetenv("WARMERGE_ASSETS"); }
    // Replaces the whole content of the file, named relative to the assets root. Its folder must
    // already exist, since ofstream creates none.
    void Damage(const std::string& file, const std::string& content) {
        std::ofstream(_dir.path() + "/" + file, std::ios::trunc) << content;
    }
    const std::string& path() const { return _dir.path(); }

private:
    TempDir _dir;
};

TEST(DataFilesTest, ADataFolderFileInTheWrongShapeIsLoggedOnceAndTheGamePlaysOn) {
    // The reminders' file belongs to the desktop's notification scheduler; a build without the
    // desktop's services keeps its reminders where the phone's scheduler puts them.
    if (!WARMERGE_DESKTOP_SERVICES) GTEST_SKIP() << "this build keeps no reminders file in the data folder";
    const struct {
        const char* name;
        bool folder;
        // A std::string and not a C string, because the garbage begins with a zero byte; built
        // with its explicit length of 5 it keeps every byte, where a C string would be taken as
        // empty.
        std::string content;
    } cases[] = {
        {"a folder", true, ""},
        {"binary garbage", false, std::string("\x00\xff{[\x01", 5)},
        {"a list of the wrong shape", false, R"({"pending": 7})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh data folder for each case, so that nothing written by one run reaches the next.
        TempDir data;
        const std::string file = data.path() + "/notifications.json";
        if (c.folder)
            std::filesystem::create_directories(file + "/inside");
        else
            std::ofstream(file, std::ios::binary) << c.content;
        std::string out, err;
        EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", data.path(), "--frames", "2", "--dump"}, "", &out, &err), 0)
            << err;
        // Reaching frame 2 shows that the game ran all the frames asked for and did not merely
        // exit with 0.
        EXPECT_EQ(nlohmann::json::parse(out)["frame"], 2);
        EXPECT_EQ(Count(err, "notifications.json"), 1) << err;
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::exists(file + "/inside")) << "the player's folder is left alone";
        } else {
            // Rebuilt: the eleven reminders of a start are in it again.
            std::ifstream in(file);
            // With the last argument false, a parse error gives a discarded value instead of an
            // exception, which the next check turns into a plain test failure.
            const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(list.is_discarded());
            // One reminder for each entry of NotificationsManager::Delays(), so this number
            // changes with that list.
            EXPECT_EQ(list["pending"].size(), 11u);
        }
    }
}

// Tries a field of the wrong type, a text that is not JSON, a level without enemies and a level
// that asks for a "Dragon". In each case the game must keep running, refuse the fight and leave
// the player's progress as it was.
TEST(DataFilesTest, DamagedSoldierOrLevelDataStopsTheFightFromStarting) {
    const struct {
        const char* file;
        std::string content;
    } cases[] = {
        {"Soldiers/Warriors/1.json", R"({"soldierSprite": "Warrior1", "soldierHealth": "lots"})"},
        {"Soldiers/Warriors/1.json", "not json at all"},
        {"Levels/1.json", R"({"levelEnemies": []})"},
        {"Levels/1.json", R"({"levelEnemies": [{"levelEnemies": [{"soldierType": "Dragon", "soldierLevel": 9}]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.content);
        AssetCopy assets;
        assets.Damage(c.file, c.content);
        TempDir data;
        std::string out, err;
        // Attack is clicked twice, with three seconds after each click, so that a fight that
        // starts late or on the second try is caught too.
        EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", data.path(), "--script", "-"},
                                   "frames 2\nclick AttackButton\nseconds 3\nclick AttackButton\nseconds 3\ndump\n", &out,
                                   &err),
                  0)
            << err;
        const nlohmann::json state = nlohmann::json::parse(out);
        EXPECT_EQ(state["status"], "Idle");
        // The level still at 1 and the coins at 100 show that the refused fight counted neither as
        // won nor as lost.
        EXPECT_EQ(state["prefs"]["LevelNumber"], "1");
        EXPECT_EQ(state["prefs"]["Coin"], "100");
        // Two clicks need the damaged file, yet its name may appear only once in the log.
        EXPECT_EQ(Count(err, c.file), 1) << err;
    }
    // With sound data the same clicks start the fight.
    TempDir data;
    std::string out;
    // No AssetCopy is alive here, so the game reads the shipped assets. This run proves that the
    // click does reach the button; without it, the Idle checks above could pass for the wrong
    // reason.
    GameProcess::Run({"--headless", "--data-dir", data.path(), "--script", "-"}, "frames 2\nclick AttackButton\ndump\n",
                     &out);
    EXPECT_EQ(nlohmann::json::parse(out)["status"], "Playing");
}

TEST(DataFilesTest, CheckAssetsNamesEveryDamagedFile) {
    {
        // The undamaged copy comes first, as the baseline: exit code 0 and nothing damaged. The
        // block ends its life before the second copy sets the same variable.
        AssetCopy assets;
        std::string out;
        EXPECT_EQ(GameProcess::Run({"--check-assets"}, "", &out), 0);
        EXPECT_NE(out.find("0 damaged"), std::string::npos) << out;
    }
    AssetCopy assets;
    assets.Damage("Levels/17.json", "{");
    assets.Damage("Soldiers/Archers/4.json", R"({"soldierSprite": "Archer4"})");
    assets.Damage("Boosters/2.json", "[]");
    // Three full rows of five soldiers, well formed throughout, so that the fault left to find is
    // the Warrior of level 11: a value out of range and not a broken shape.
    assets.Damage("Levels/40.json",
                  R"({"levelEnemies": [{"levelEnemies": [{"soldierType": "Warrior", "soldierLevel": 11},
                      {"soldierType": "Null", "soldierLevel": 1}, {"soldierType": "Null", "soldierLevel": 1},
                      {"soldierType": "Null", "soldierLevel": 1}, {"soldierType": "Null", "soldierLevel": 1}]},
                      {"levelEnemies": [{"soldierType": "Null", "soldierLevel": 1}, {"soldierType": "Null", "soldierLevel": 1},
                      {"soldierType": "Null", "soldierLevel": 1}, {"soldierType": "Null", "soldierLevel": 1},
                      {"soldierType": "Null", "soldierLevel": 1}]},
                      {"levelEnemies": [{"soldierType": "Null", "soldierLevel": 1}, {"soldierType": "Null", "soldierLevel": 1},
                      {"soldierType": "Null", "soldierLevel": 1}, {"soldierType": "Null", "soldierLevel": 1},
                      {"soldierType": "Null", "soldierLevel": 1}]}]})");
    // A missing file has to be reported in the same way as a damaged one.
    std::filesystem::remove(assets.path() + "/config.json");
    std::string out, err;
    // Logging is off, so the lines counted below must come from the check's own report. Damage
    // gives exit code 2, where the clean copy gave 0.
    EXPECT_EQ(GameProcess::Run({"--check-assets", "--log-level", "off"}, "", &out, &err), 2);
    for (const char* file : {"Levels/17.json", "Levels/40.json", "Soldiers/Archers/4.json", "Boosters/2.json", "config.json"})
        EXPECT_EQ(Count(err, std::string("damaged asset: ") + assets.path() + "/" + file), 1) << file << "\n" << err;
    // Together with one line for each of the five files, a total of five shows that no sound file
    // was reported.
    EXPECT_EQ(Count(err, "damaged asset:"), 5) << err;
    EXPECT_NE(out.find("5 damaged"), std::string::npos) << out;
}

}  // namespace
