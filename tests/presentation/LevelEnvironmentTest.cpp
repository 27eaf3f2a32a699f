#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/ResourcesManager.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"
#include "presentation/LevelEnvironmentManager.h"
#include "presentation/MessageManager.h"
#include "scenes/EnvironmentDesign.h"
#include "scenes/Models.h"
#include "support/GameSceneFixture.h"

namespace {

// The whole game scene, started on a saved level as a returning player finds it.
class LevelEnvironmentTest : public GameSceneFixture {
protected:
    void StartOn(int mainLevel, int shownLevel = 0) {
        SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(mainLevel));
        SafePlayerPrefs::SetString("LevelNumber", std::to_string(shownLevel ? shownLevel : mainLevel));
        Start();
        // The house banner that may greet a launch is closed first, as a player closes it to play.
        if (Active("BannerPanelObject")) Click("BannerCloseButton");
        environments = scene->Find<LevelEnvironmentManager>();
        ASSERT_NE(environments, nullptr);
    }
    // The level is won and, after the reward, the next one loads, as the game's own events run.
    void WinAndLoadNext() {
        gameManager = GameManager::Instance();
        gameManager->PlayLevel();
        gameManager->LevelWin();
        gameManager->NewLevel();
    }
    bool Active(const std::string& name) const {
        Object* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeInHierarchy();
    }
    int ActiveEnvironment() const {
        int found = -1;
        for (int i = 0; i < Models::EnvironmentCount(); ++i) {
            if (!Active("EnvironmentObject" + std::to_string(i))) continue;
            EXPECT_EQ(found, -1) << "two environments are shown at once";
            found = i;
        }
        return found;
    }
    std::string Sprite(const std::string& name) const { return Named(name)->GetComponent<Image>()->sprite; }
    // One indicator's look: 'c' current, 'd' done (completed) or 'l' locked; with or without its
    // key; its Dragon marker 'p' previous, 'n' next or '-' none.
    std::string Look(int i) const {
        const std::string n = "LevelIndicator" + std::to_string(i) + ".";
        const bool current = Active(n + "CurrentLevelIndicatorObject");
        const bool done = Active(n + "CompletedLevelIndicatorObject");
        std::string look;
        look += current && !done ? 'c' : done && !current ? 'd' : !current && !done ? 'l' : '?';
        look += Active(n + "KeyObject") ? 'k' : '_';
        const bool previous = Active(n + "PreviousDragonMarkerObject");
        const bool next = Active(n + "NextDragonMarkerObject");
        look += previous && next ? '?' : previous ? 'p' : next ? 'n' : '-';
        return look;
    }
    // The looks of the row without Dragon markers (every level of the group alike).
    std::string Row() const {
        std::string row;
        for (int i = 0; i < EnvironmentDesign::kIndicatorCount; ++i) row += Look(i).substr(0, 2) + " ";
        return row;
    }
    bool EnvironmentMessageShown() const { return Active("NewEnvironmentMessage"); }

    LevelEnvironmentManager* environments = nullptr;
};

TEST_F(LevelEnvironmentTest, TheFirstLevelShowsTheFirstBattlefieldAndAFreshRowWithoutAMessage) {
    StartOn(1);
    EXPECT_EQ(ActiveEnvironment(), 0);
    EXPECT_EQ(Sprite("CurrentLevelEnvironmentImage"), "Environment0");
    EXPECT_EQ(Sprite("NextLevelEnvironmentImage"), "Environment1");
    EXPECT_EQ(Row(), "ck lk lk lk lk lk lk lk lk lk ");
    Frames(90);
    EXPECT_FALSE(EnvironmentMessageShown());
}

TEST_F(LevelEnvironmentTest, WinningTheTenthLevelEntersTheNextBattlefieldAndAnnouncesItASecondLater) {
    StartOn(10);
    EXPECT_EQ(ActiveEnvironment(), 0);
    EXPECT_EQ(Row(), "d_ d_ d_ d_ d_ d_ d_ d_ d_ ck ");
    WinAndLoadNext();
    EXPECT_EQ(ActiveEnvironment(), 1);
    EXPECT_EQ(Sprite("CurrentLevelEnvironmentImage"), "Environment1");
    EXPECT_EQ(Sprite("NextLevelEnvironmentImage"), "Environment2");
    EXPECT_EQ(Row(), "ck lk lk lk lk lk lk lk lk lk ");
    Frames(58);
    EXPECT_FALSE(EnvironmentMessageShown());
    Frames(4);
    ASSERT_TRUE(EnvironmentMessageShown());
    EXPECT_EQ(Sprite("NewEnvironmentMessageImage"), "Environment1");
    // The message waits for the player: it closes by its own control only.
    Frames(300);
    EXPECT_TRUE(EnvironmentMessageShown());
    Click("NewEnvironmentCloseButton");
    EXPECT_FALSE(EnvironmentMessageShown());
}

TEST_F(LevelEnvironmentTest, TheNewBattlefieldsMessageWaitsForTheHouseBannerAndThenShowsOnce) {
    // The house banner takes the interstitial's moment as the eleventh level loads in the desert:
    // the message does not open under it, and shows, once, when the player closes the banner.
    StartOn(10);
    WinAndLoadNext();
    Object* banner = Named("BannerPanelObject");
    ASSERT_NE(banner, nullptr);
    banner->SetActive(true);
    Frames(300);
    EXPECT_FALSE(EnvironmentMessageShown()) << "the message opened under the house banner";
    Click("BannerCloseButton");
    ASSERT_FALSE(Active("BannerPanelObject"));
    Frames(1);
    ASSERT_TRUE(EnvironmentMessageShown());
    EXPECT_EQ(Sprite("NewEnvironmentMessageImage"), "Environment1");
    Click("NewEnvironmentCloseButton");
    Frames(300);
    EXPECT_FALSE(EnvironmentMessageShown()) << "the message came back";
}

TEST_F(LevelEnvironmentTest, AfterTheLastBattlefieldTheFirstComesBackAndIsAnnounced) {
    const int environmentCount = Models::EnvironmentCount();
    ASSERT_GE(environmentCount, 10);
    // The last level of the last environment's group, then the first of the next round.
    StartOn(10 * environmentCount);
    EXPECT_EQ(ActiveEnvironment(), environmentCount - 1);
    EXPECT_EQ(Sprite("NextLevelEnvironmentImage"), "Environment0");
    WinAndLoadNext();
    EXPECT_EQ(ActiveEnvironment(), 0);
    Frames(62);
    ASSERT_TRUE(EnvironmentMessageShown());
    EXPECT_EQ(Sprite("NewEnvironmentMessageImage"), "Environment0");
}

TEST_F(LevelEnvironmentTest, ALaunchInTheMiddleOfTheGameShowsItsBattlefieldQuietly) {
    StartOn(57);
    EXPECT_EQ(ActiveEnvironment(), 5);
    EXPECT_EQ(Sprite("CurrentLevelEnvironmentImage"), "Environment5");
    EXPECT_EQ(Sprite("NextLevelEnvironmentImage"), "Environment6");
    EXPECT_EQ(Row().substr(0, 24), "d_ d_ d_ d_ d_ d_ ck lk ");
    Frames(90);
    EXPECT_FALSE(EnvironmentMessageShown());
    // Another level of the same group is no news either.
    WinAndLoadNext();
    Frames(90);
    EXPECT_FALSE(EnvironmentMessageShown());
    EXPECT_EQ(Look(7).substr(0, 2), "ck");
}

// The meshes drawn under a battlefield: its stream, and its ground and scenery once built.
int MeshesUnder(const Object& o) {
    int n = o.GetComponent<MeshRenderer>() ? 1 : 0;
    for (const Transform* child : o.transform().children()) n += MeshesUnder(child->gameObject());
    return n;
}

// In a window a field's ground and scenery (thousands of faces) are built when the field first
// shows, and kept; the first field's with the scene, so that it is drawn ahead behind the bar.
TEST_F(LevelEnvironmentTest, InAWindowOnlyTheFieldsShownHoldTheirGroundAndScenery) {
    scene->SetDrawn(true);
    StartOn(50);
    ASSERT_EQ(ActiveEnvironment(), 4);
    auto meshes = [&](int i) { return MeshesUnder(*Named("EnvironmentObject" + std::to_string(i))); };
    const int streamOnly = meshes(1);
    EXPECT_GE(streamOnly, 1);
    for (int i : {2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(meshes(i), streamOnly) << "field " << i;
    EXPECT_GT(meshes(0), streamOnly + 40);
    const int shown = meshes(4);
    EXPECT_GT(shown, streamOnly + 40);
    WinAndLoadNext();
    ASSERT_EQ(ActiveEnvironment(), 5);
    EXPECT_GT(meshes(5), streamOnly + 40);
    EXPECT_EQ(meshes(4), shown) << "a field once built is not built again";
    EXPECT_EQ(meshes(6), streamOnly);
}

TEST_F(LevelEnvironmentTest, TheLastDesignedLevelReplayedShowsNineWonLevelsNoKeyAndNoMessage) {
    StartOn(300, 300);
    EXPECT_EQ(ActiveEnvironment(), 29 % Models::EnvironmentCount());
    // No chest key is earned on the last designed level, so its indicator promises none.
    EXPECT_EQ(Row(), "d_ d_ d_ d_ d_ d_ d_ d_ d_ c_ ");
    for (int replay = 0; replay < 2; ++replay) {
        WinAndLoadNext();
        EXPECT_EQ(Saved("MainLevelNumber"), "300");
        EXPECT_EQ(Row(), "d_ d_ d_ d_ d_ d_ d_ d_ d_ c_ ");
        Frames(90);
        EXPECT_FALSE(EnvironmentMessageShown());
    }
    EXPECT_EQ(Saved("LevelNumber"), "302");
}

TEST_F(LevelEnvironmentTest, ADragonLevelsMarkerTurnsFromNextToPreviousOnceItIsWon) {
    // The first designed level holding a Dragon that is not the last of its group.
    int dragon = 0;
    for (int level = 1; level < 300 && !dragon; ++level)
        if (level % 10 != 0 && ResourcesManager::CheckLevelHasDragon(level)) dragon = level;
    ASSERT_GT(dragon, 0) << "no designed level holds a Dragon";
    const int place = (dragon - 1) % 10;
    StartOn(dragon);
    // Every level of the group shows whether it holds a Dragon, the coming ones too.
    for (int i = 0; i < 10; ++i) {
        const int level = dragon - place + i;
        const bool holds = ResourcesManager::CheckLevelHasDragon(level);
        EXPECT_EQ(Look(i)[2], !holds ? '-' : i < place ? 'p' : 'n') << "level " << level;
    }
    EXPECT_EQ(Look(place), "ckn");
    WinAndLoadNext();
    EXPECT_EQ(Look(place), "d_p");
    EXPECT_EQ(Look(place + 1).substr(0, 2), "ck");
}

TEST_F(LevelEnvironmentTest, DragonAndChestMarkersStandClearOfEveryKeyInTheRow) {
    // A late group where Dragons are common: wherever a marker shows (the Dragons' over a slot,
    // the chest under one), it covers no key of the row.
    StartOn(121);
    int markers = 0;
    auto rectOf = [this](const std::string& name) { return Named(name)->GetComponent<UIElement>()->rect(); };
    for (int i = 0; i < EnvironmentDesign::kIndicatorCount; ++i)
        for (const char* marker : {".PreviousDragonMarkerObject", ".NextDragonMarkerObject", ".ChestMarkerObject"}) {
            const CanvasRect m = rectOf("LevelIndicator" + std::to_string(i) + marker);
            if (std::string(marker) != ".ChestMarkerObject")
                markers += Active("LevelIndicator" + std::to_string(i) + marker);
            for (int j = 0; j < EnvironmentDesign::kIndicatorCount; ++j) {
                const CanvasRect k = rectOf("LevelIndicator" + std::to_string(j) + ".KeyObject");
                const bool apart = m.min.x + m.size.x <= k.min.x || k.min.x + k.size.x <= m.min.x ||
                                   m.min.y + m.size.y <= k.min.y || k.min.y + k.size.y <= m.min.y;
                EXPECT_TRUE(apart) << "the marker of level " << i << " lies over the key of level " << j;
            }
        }
    EXPECT_GT(markers, 0) << "no Dragon in the group";
}

// The chest beside the key of the level whose win brings the third chest key.
struct ChestCase {
    int mainLevel;
    const char* keys;
    int markedPlace;  // -1: no chest shown
};

class ChestMarkerTest : public LevelEnvironmentTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestMarkerTest, TheChestStandsWhereTheThirdKeyWillBeEarned) {
    SafePlayerPrefs::SetString("ChestKey", GetParam().keys);
    StartOn(GetParam().mainLevel);
    Frames(15);
    for (int i = 0; i < EnvironmentDesign::kIndicatorCount; ++i)
        EXPECT_EQ(Active("LevelIndicator" + std::to_string(i) + ".ChestMarkerObject"), i == GetParam().markedPlace)
            << "indicator " << i;
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndLevels, ChestMarkerTest,
    ::testing::Values(ChestCase{1, "0", 2}, ChestCase{1, "2", 0}, ChestCase{13, "1", 3}, ChestCase{13, "3", -1},
                      // Beyond the group, on the last designed level (no key there), or a damaged count.
                      ChestCase{19, "0", -1}, ChestCase{299, "2", 8}, ChestCase{300, "2", -1},
                      ChestCase{5, "many", 6}));

}  // namespace
