/*
 * Checks how level, soldier and booster assets are found under a root folder, read from JSON,
 * checked and cached. AssetRoot names the folder to load from, and ResourcesManager's look-ups by
 * number or kind are set against direct Resources::Load calls by path. The root and the cache are
 * reached through static functions and shared by the callers, so a test names its root before it
 * loads. The last tests hold two readers of a level against each other: FromPlainText, which takes
 * only a narrow form of text, and FromJson, which takes other sound files too and names what is
 * wrong with the rest.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "board/SoldierScriptableObject.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/LevelEnemiesScriptableObject.h"
#include "core/ResourcesManager.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Log.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"

namespace {
// GoogleTest makes a new fixture object for each test, so the root is named before the body of the
// test runs.
class ResourcesTest : public ::testing::Test {
protected:
    AssetRoot root{AssetRoot::Fixtures()};
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

TEST_F(ResourcesTest, LoadsEachKindOfAsset) {
    // Cells are asked for by row and column, both from zero: rows 0 to 2 and columns 0 to 4. A
    // place without a soldier is still a cell, of kind Null.
    const auto grid = ResourcesManager::GetLevelEnemies(3);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ((*grid)(0, 1).soldierType, SoldierType::Warrior);
    EXPECT_EQ((*grid)(0, 1).soldierLevel, 2);
    EXPECT_EQ((*grid)(1, 3).soldierType, SoldierType::Archer);
    EXPECT_EQ((*grid)(2, 4).soldierType, SoldierType::Dragon);
    EXPECT_EQ((*grid)(0, 0).soldierType, SoldierType::Null);

    const SoldierScriptableObject* warrior = ResourcesManager::GetSoldier(SoldierType::Warrior, 2);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->SoldierSprite(), "Warrior2");
    EXPECT_EQ(warrior->SoldierHealth(), 70);
    EXPECT_EQ(warrior->SoldierPower(), 12);
    // Archers and Dragons lie under their own plural folders.
    ASSERT_NE(ResourcesManager::GetSoldier(SoldierType::Archer, 1), nullptr);
    EXPECT_EQ(ResourcesManager::GetSoldier(SoldierType::Dragon, 1)->SoldierHealth(), 200);

    const BoosterScriptableObject* booster = ResourcesManager::GetBooster(0);
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->BoosterName(), "Test Bolt");
    EXPECT_EQ(booster->BoosterSprite(), "BoosterTestBolt");
    EXPECT_EQ(booster->UnlockLevelNumber(), 4);
    EXPECT_EQ(booster->BoosterValues(), (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(booster->BoosterUpgradePrice(), (std::vector<float>{1.5f, 2.5f, 4.0f}));
    // The highest level agrees with the three entries of each list. A booster whose lists do not
    // fit its levels is refused on loading, as the broken Boosters/0 shows with 3 prices for 5
    // levels.
    EXPECT_EQ(booster->MaxLevelNumber(), 3);

    // Loaded once: the same asset comes back.
    EXPECT_EQ(ResourcesManager::GetSoldier(SoldierType::Warrior, 2), warrior);
}

TEST_F(ResourcesTest, EveryGridIsNewButItsCellsAreTheAssets) {
    const auto first = ResourcesManager::GetLevelEnemies(3);
    const auto second = ResourcesManager::GetLevelEnemies(3);
    ASSERT_TRUE(first && second);
    EXPECT_NE(&*first, &*second);
    // A grid holds pointers to cells, so two grids of one level must give the same address at each
    // of the 3 x 5 places. Copied cells would be equal in content but fail here.
    for (int r = 0; r < LevelEnemyGrid::kRows; ++r)
        for (int c = 0; c < LevelEnemyGrid::kColumns; ++c) EXPECT_EQ(first->cell(r, c), second->cell(r, c));
    // A direct load of the same path gives the cached asset the grids were made from, which is why
    // the address of its last cell can be compared with the grid's.
    const auto* asset = Resources::Load<LevelEnemiesScriptableObject>("Levels/3");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(first->cell(2, 4), &asset->levelEnemies[2].levelEnemies[4]);

    // A grid held across a clearing of the cache still reads its level.
    Resources::ClearCache();
    // Works only if the cells outlive their place in the cache, so clearing it must not destroy an
    // asset that a grid still points into.
    EXPECT_EQ((*first)(2, 4).soldierType, SoldierType::Dragon);
}

TEST_F(ResourcesTest, GridOfAnAssetBuiltInCode) {
    LevelEnemiesScriptableObject asset;  // three rows of five empty cells
    ASSERT_TRUE(asset.GetLevelEnemies().has_value());
    EXPECT_EQ((*asset.GetLevelEnemies())(2, 4).soldierType, SoldierType::Null);

    // Rows beyond the third and cells beyond the fifth are left out.
    asset.levelEnemies.emplace_back();
    // This cell lands at row 0, column 5, and the row added above is row 3. Both lie outside the 3
    // x 5 grid, so they neither appear in it nor stop it from being made.
    asset.levelEnemies[0].levelEnemies.push_back({SoldierType::Dragon, 2});
    asset.levelEnemies[2].levelEnemies[4] = {SoldierType::Archer, 3};
    const auto grid = asset.GetLevelEnemies();
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ((*grid)(2, 4).soldierType, SoldierType::Archer);

    // A missing row or cell gives no grid instead of reading past the end.
    asset.levelEnemies[1].levelEnemies.pop_back();
    // One short row is enough to refuse the whole grid, even though the other rows still have
    // their five cells.
    EXPECT_FALSE(asset.GetLevelEnemies().has_value());
    asset.levelEnemies.resize(2);
    EXPECT_FALSE(asset.GetLevelEnemies().has_value());
}

TEST_F(ResourcesTest, CheckLevelHasDragon) {
    // That is the last cell of the grid, so a search that stopped a row or a column early would
    // miss it.
    EXPECT_TRUE(ResourcesManager::CheckLevelHasDragon(3));  // its only Dragon stands in row 2, column 4
    EXPECT_FALSE(ResourcesManager::CheckLevelHasDragon(1));
    EXPECT_FALSE(ResourcesManager::CheckLevelHasDragon(2));    // no enemies at all
    EXPECT_FALSE(ResourcesManager::CheckLevelHasDragon(404));  // no such level
}

// Something other than a file in an asset's place is no asset, and a pipe is never waited on.
TEST(ResourcesErrors, AFolderOrAPipeInAnAssetsPlaceIsMissing) {
    TempDir dir;
    // Makes 9.json itself a folder, and along with it the Levels folder that mkfifo needs on the
    // next line.
    std::filesystem::create_directories(dir.path() + "/Levels/9.json");
    // An ordinary open of a pipe for reading blocks until some program writes to it. A loader that
    // simply opened the path would hang the test here rather than fail it.
    ASSERT_EQ(::mkfifo((dir.path() + "/Levels/8.json").c_str(), 0600), 0);
    AssetRoot root{dir.path()};
    for (const char* path : {"Levels/9", "Levels/8"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(Resources::Load<LevelEnemiesScriptableObject>(path, &error), nullptr);
        EXPECT_NE(error.find(std::string(path) + ".json: missing"), std::string::npos) << error;
    }
}

// Every broken file gives nothing, logs one error naming the file and the field, and is not read
// again: asking a second time logs nothing more.
TEST(ResourcesErrors, BadFilesNameTheFileAndTheField) {
    AssetRoot root{AssetRoot::BadFixtures()};
    // The asset type is a template argument of Load and cannot be picked by a value in the table,
    // so this tag selects the matching call in the switch below.
    enum Kind { Level, Soldier, Booster };
    struct Case {
        Kind kind;
        std::string path;
        // Each of these must occur somewhere in the error text: the file first, then the field or
        // the cause.
        std::vector<std::string> mentions;
    };
    // Positions in the messages count from zero, so levelEnemies[1].levelEnemies[3] is the fourth
    // cell of the second row. The allowed soldier levels are 1 to 32, and the values just outside,
    // 0 and 33, are both tried.
    const std::vector<Case> cases = {
        {Level, "Levels/7", {"/Levels/7.json", "missing"}},
        {Level, "Levels/malformed", {"/Levels/malformed.json", "malformed JSON", "line 2"}},
        {Level,
         "Levels/missing_level",
         {"/Levels/missing_level.json", "levelEnemies[1].levelEnemies[3].soldierLevel: missing"}},
        {Level, "Levels/two_rows", {"/Levels/two_rows.json", "levelEnemies: 2 rows"}},
        {Level, "Levels/four_cells", {"/Levels/four_cells.json", "levelEnemies[2].levelEnemies: 4 cells"}},
        {Level,
         "Levels/unknown_kind",
         {"/Levels/unknown_kind.json", "levelEnemies[1].levelEnemies[3].soldierType: unknown kind \"Knight\""}},
        {Level,
         "Levels/level_too_high",
         {"/Levels/level_too_high.json", "levelEnemies[0].levelEnemies[4].soldierLevel: 33 is outside 1 to 32"}},
        {Level,
         "Levels/level_zero",
         {"/Levels/level_zero.json", "levelEnemies[2].levelEnemies[0].soldierLevel: 0 is outside 1 to 32"}},
        {Soldier,
         "Soldiers/Warriors/1",
         {"/Soldiers/Warriors/1.json", "soldierHealth: expected a whole number, found a string"}},
        {Soldier, "Soldiers/Warriors/2", {"/Soldiers/Warriors/2.json", "soldierPower: missing"}},
        {Booster, "Boosters/0", {"/Boosters/0.json", "upgradePrice: 3 entries for 5 upgrade levels"}},
        {Booster, "Boosters/1", {"/Boosters/1.json", "values[1]: expected a number, found a string"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The counter already includes the errors of earlier cases, so only its rise during this
        // case is checked.
        const int errorsBefore = Log::ErrorCount();
        std::string error;
        // Starts as true so that the check fails if no branch of the switch sets it.
        bool loaded = true;
        // The second attempt has to fail from what the first one left behind: two attempts raise
        // the count by 1, not 2. The error text checked after the loop is the one present after
        // the second attempt, so a remembered failure must still come with its message.
        for (int attempt = 0; attempt < 2; ++attempt) {
            switch (c.kind) {
                case Level:
                    loaded = Resources::Load<LevelEnemiesScriptableObject>(c.path, &error) != nullptr;
                    break;
                case Soldier:
                    loaded = Resources::Load<SoldierScriptableObject>(c.path, &error) != nullptr;
                    break;
                case Booster:
                    loaded = Resources::Load<BoosterScriptableObject>(c.path, &error) != nullptr;
                    break;
            }
            EXPECT_FALSE(loaded);
        }
        EXPECT_EQ(Log::ErrorCount() - errorsBefore, 1);
        // The message gives the path with its root, which shows which asset folder the file was
        // looked for in.
        EXPECT_TRUE(Contains(error, AssetRoot::BadFixtures())) << error;
        for (const std::string& part : c.mentions) EXPECT_TRUE(Contains(error, part)) << error;
    }
    // Through the game's own look-ups a broken asset is simply absent.
    EXPECT_FALSE(ResourcesManager::GetLevelEnemies(7).has_value());
    // Both assets below already failed in the table, as Soldiers/Warriors/2 and Boosters/0. The
    // look-ups pass that on as a null pointer, so their callers have to check for one.
    EXPECT_EQ(ResourcesManager::GetSoldier(SoldierType::Warrior, 2), nullptr);
    EXPECT_EQ(ResourcesManager::GetBooster(0), nullptr);
}

TEST(ResourcesRoot, FindRootLooksAtTheEnvironmentThenTheSourceTree) {
    const char* saved = std::getenv("WARMERGE_ASSETS");
    // Copied at once, because the setenv calls below may overwrite or free the text that getenv
    // points to. Afterwards the pointer serves only to tell whether the variable was set at all,
    // which an empty copy could not show.
    const std::string previous = saved ? saved : "";

    ::setenv("WARMERGE_ASSETS", AssetRoot::Fixtures().c_str(), 1);
    EXPECT_EQ(Resources::FindRoot(""), AssetRoot::Fixtures());
    // A variable that names no folder is passed over; the test program has no assets beside it.
    ::setenv("WARMERGE_ASSETS", "/nonexistent/warmerge-assets", 1);
    EXPECT_EQ(Resources::FindRoot(""), AssetRoot::Shipped());
    ::unsetenv("WARMERGE_ASSETS");
    // With no variable at all the search ends at the same folder as with one that names nothing.
    EXPECT_EQ(Resources::FindRoot(""), AssetRoot::Shipped());

    // If the variable was not set before, the unsetenv above has already restored that. The checks
    // above are EXPECTs, which do not leave the test when they fail, so this line is reached after
    // a failed check too.
    if (saved) ::setenv("WARMERGE_ASSETS", previous.c_str(), 1);
}

TEST(ResourcesRoot, ChangingTheRootForgetsTheCache) {
    AssetRoot root{AssetRoot::Fixtures()};
    ASSERT_NE(ResourcesManager::GetSoldier(SoldierType::Warrior, 2), nullptr);
    // Soldiers/Warriors/2 is sound under the first root and broken under this one. If the cache
    // outlived the change, the next look-up would still give the first root's soldier.
    Resources::SetRoot(AssetRoot::BadFixtures());
    // The broken file is expected to log an error, so logging is off for this one look-up and set
    // back to info after it.
    Log::SetLevel("off");
    EXPECT_EQ(ResourcesManager::GetSoldier(SoldierType::Warrior, 2), nullptr);
    Log::SetLevel("info");
    // A remembered failure has to go as well: back under the first root, the same look-up must
    // read the file again and not repeat the null of a moment ago.
    Resources::SetRoot(AssetRoot::Fixtures());
    EXPECT_NE(ResourcesManager::GetSoldier(SoldierType::Warrior, 2), nullptr);
}

TEST(ResourcesRoot, AResourcePathLiesUnderTheRootAsTheFileSystemJoinsThem) {
    // The roots a player's, a test's or a packager's run may have: with or without a closing '/',
    // relative, none at all; and a resource path that names its file from '/' on.
    for (const std::string root : {"/usr/share/warmerge/assets", "/usr/share/warmerge/assets/", "assets", "/", ""}) {
        // Only the text of the joined path is compared, so none of these folders has to exist.
        AssetRoot at{root};
        for (const std::string path : {"Levels/250", "Soldiers/Archers/3", "/tmp/Levels/7"}) {
            // The path operator puts in a '/' only where one is needed, puts none after an empty
            // root, and drops the root when the second part begins with '/'. So "assets" with
            // "Levels/250" gives assets/Levels/250.json, the root "/" gives /Levels/250.json, and
            // "/tmp/Levels/7" gives /tmp/Levels/7.json under each of the roots.
            EXPECT_EQ(Resources::FilePath(path), (std::filesystem::path(root) / (path + ".json")).string())
                << "root \"" << root << "\", path \"" << path << "\"";
        }
    }
}

namespace {
// A formation's text: `rows` rows of `cells` cells, each cell's text given by `cell(row, column)`.
template <typename F>
std::string FormationText(int rows, int cells, F cell) {
    // A comma goes before each item but the first, since JSON allows none after the last. One row
    // of two cells becomes {"levelEnemies": [{"levelEnemies": [A,B]}]}, where A and B are the
    // texts that cell(0, 0) and cell(0, 1) return.
    std::string text = "{\"levelEnemies\": [";
    for (int r = 0; r < rows; ++r) {
        text += std::string(r ? "," : "") + "{\"levelEnemies\": [";
        for (int c = 0; c < cells; ++c) text += std::string(c ? "," : "") + cell(r, c);
        text += "]}";
    }
    return text + "]}";
}
// The level is passed as text and written without quotes, so a case can use forms that no int
// would print, such as 3.0 or a number beyond 64 bits.
std::string Cell(const std::string& kind, const std::string& level) {
    return "{\"soldierType\": \"" + kind + "\", \"soldierLevel\": " + level + "}";
}
// The last argument of parse turns exceptions off, so malformed text comes back as a discarded
// value, which becomes an empty optional here. Malformed text and well-formed JSON with wrong
// fields therefore look the same to the caller, and the error text is dropped.
std::optional<LevelEnemiesScriptableObject> FullRead(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    std::string error;
    return json.is_discarded() ? std::nullopt : LevelEnemiesScriptableObject::FromJson(json, &error);
}
// The sizes are compared before the loops because those index both formations by the sizes of the
// first. A failed ASSERT leaves only this function, so the calling test goes on with its next file
// or case.
void ExpectSameFormation(const LevelEnemiesScriptableObject& a, const LevelEnemiesScriptableObject& b,
                         const std::string& what) {
    ASSERT_EQ(a.levelEnemies.size(), b.levelEnemies.size()) << what;
    for (std::size_t r = 0; r < a.levelEnemies.size(); ++r) {
        ASSERT_EQ(a.levelEnemies[r].levelEnemies.size(), b.levelEnemies[r].levelEnemies.size()) << what << " row " << r;
        for (std::size_t c = 0; c < a.levelEnemies[r].levelEnemies.size(); ++c) {
            EXPECT_EQ(a.levelEnemies[r].levelEnemies[c].soldierType, b.levelEnemies[r].levelEnemies[c].soldierType)
                << what << " [" << r << "][" << c << "]";
            EXPECT_EQ(a.levelEnemies[r].levelEnemies[c].soldierLevel, b.levelEnemies[r].levelEnemies[c].soldierLevel)
                << what << " [" << r << "][" << c << "]";
        }
    }
}
}  // namespace

TEST(LevelFiles, EveryShippedLevelReadsTheShortWayToWhatTheFullReadGives) {
    for (int level = 1; level <= 300; ++level) {
        const std::string file = AssetRoot::Shipped() + "/Levels/" + std::to_string(level) + ".json";
        // A file that cannot be opened reads as empty text. The full read refuses that, and the
        // test stops there with the file's name.
        std::ifstream in(file);
        // The extra parentheses round the first iterator keep the line from being taken as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto plain = LevelEnemiesScriptableObject::FromPlainText(text);
        const auto full = FullRead(text);
        // Checked before the plain form, so that a file neither reader can take is reported as
        // broken and not as merely written in another form.
        ASSERT_TRUE(full.has_value()) << file;
        ASSERT_TRUE(plain.has_value()) << file << " is not in the plain form the content tools write";
        ExpectSameFormation(*plain, *full, file);
    }
}

TEST(LevelFiles, AnyOtherTextIsLeftToTheFullRead) {
    // Levels run from 1 at (0, 0) to 7 at (2, 4) and the kinds alternate by column, so cells next
    // to each other differ and a reader that shifted them would be noticed.
    const auto plainCell = [](int r, int c) { return Cell(c % 2 ? "Archer" : "Warrior", std::to_string(r + c + 1)); };
    struct Case {
        const char* what;
        std::string text;
        bool shortWay;  // read by FromPlainText (always to FromJson's asset)
    };
    // The cases up to this one are sound files; the others have a fault that FromJson names.
    const std::string lastSound = "a key more in the file";
    // The order counts, since the loop below expects a full read to succeed up to the case named
    // above and to fail after it; a new sound case belongs before that one. The added key is made
    // by cutting the opening brace off a sound text and writing another start. The level too large
    // for any number is 2 to the power 64, one more than an unsigned 64-bit integer holds, and the
    // malformed text has one closing brace too many.
    const std::vector<Case> cases = {
        {"the plain form", FormationText(3, 5, plainCell), true},
        {"a cell's fields the other way round",
         FormationText(3, 5,
                       [](int, int c) {
                           return "{\"soldierLevel\": " + std::to_string(c + 1) + ", \"soldierType\": \"Dragon\"}";
                       }),
         true},
        {"rows and cells beyond the grid's, every kind",
         FormationText(
             4, 6,
             [](int r, int c) {
                 // The remainder walks through the four kinds: row 0 reads Null, Warrior, Archer,
                 // Dragon, Null, Warrior, and each later row starts one kind further on. Level 32
                 // is the highest allowed, here on empty cells too.
                 return Cell(std::vector<std::string>{"Null", "Warrior", "Archer", "Dragon"}[(r + c) % 4], "32");
             }),
         true},
        // Sound, but not the plain form.
        {"a field more",
         FormationText(
             3, 5,
             [](int, int) { return std::string("{\"soldierType\": \"Warrior\", \"soldierLevel\": 2, \"note\": 1}"); }),
         false},
        {"a level written as 3.0", FormationText(3, 5, [](int, int) { return Cell("Archer", "3.0"); }), false},
        {"a field twice",
         FormationText(3, 5,
                       [](int, int) {
                           return std::string(
                               "{\"soldierType\": \"Warrior\", \"soldierLevel\": 2, \"soldierLevel\": 4}");
                       }),
         false},
        {"a key more in the file", "{\"version\": 1, " + FormationText(3, 5, plainCell).substr(1), false},
        // Faults, which only the full read names.
        {"a level missing",
         FormationText(
             3, 5,
             [](int, int c) { return c == 3 ? std::string("{\"soldierType\": \"Warrior\"}") : Cell("Warrior", "1"); }),
         false},
        {"an unknown kind", FormationText(3, 5, [](int, int) { return Cell("Knight", "1"); }), false},
        {"level 0", FormationText(3, 5, [](int, int) { return Cell("Warrior", "0"); }), false},
        {"level 33", FormationText(3, 5, [](int, int) { return Cell("Warrior", "33"); }), false},
        {"level -1", FormationText(3, 5, [](int, int) { return Cell("Warrior", "-1"); }), false},
        {"a level too large for any number",
         FormationText(3, 5, [](int, int) { return Cell("Warrior", "18446744073709551616"); }), false},
        {"a kind that is not a text",
         FormationText(3, 5, [](int, int) { return std::string("{\"soldierType\": 1, \"soldierLevel\": 1}"); }), false},
        {"four cells", FormationText(3, 4, plainCell), false},
        {"two rows", FormationText(2, 5, plainCell), false},
        {"malformed", FormationText(3, 5, plainCell) + "}", false},
        {"no formation", "{\"levelEnemies\": 3}", false},
        {"nothing", "", false},
    };
    bool sound = true;
    for (const Case& c : cases) {
        const auto plain = LevelEnemiesScriptableObject::FromPlainText(c.text);
        const auto full = FullRead(c.text);
        EXPECT_EQ(plain.has_value(), c.shortWay) << c.what;
        EXPECT_EQ(full.has_value(), sound) << c.what;
        // A refusal by the short way loses nothing, as the full read then decides. A text it does
        // accept must give exactly the formation the full read gives, or a level would depend on
        // which reader took it.
        if (plain && full) ExpectSameFormation(*plain, *full, c.what);
        // Changed after the checks, so the case named by lastSound still counts as sound itself.
        // One side is a std::string, so the characters are compared and not the pointers.
        if (c.what == lastSound) sound = false;
    }
}
