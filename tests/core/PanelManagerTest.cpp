/*
 * Builds a small game scene and checks which of six panels are up after each game event, and what
 * sound, vibration and confetti go with a win or a defeat. A test calls Build() first, which makes
 * and starts the scene, then calls gameManager's methods and steps time with Frames(). What
 * happened is read back through Shown(), ConfettiOn() and the plays and vibrations the fixture
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConfettiParticleController.h"
#include "core/PanelManager.h"
#include "platform/audio/AudioSource.h"
#include "services/Settings.h"
#include "services/SoundsManager.h"
#include "services/VibrationManager.h"
#include "support/GameFixture.h"

namespace {
class PanelManagerTest : public GameFixture {
protected:
    // May be called more than once in a test, as the loop over defeat and win does, so it begins
    // with a new scene and sets the three pointers below again each time.
    void Build() {
        NewScene();
        AddGameManager();
        settings = scene->CreateObject("Settings")->AddComponent<Settings>();
        auto* sounds = scene->CreateObject("SoundsManager")->AddComponent<SoundsManager>();
        sounds->soundPlayer = scene->CreateObject("SoundPlayer")->AddComponent<AudioSource>();
        scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
        panels = scene->CreateObject("PanelManager")->AddComponent<PanelManager>();
        for (const char* name :
             {"GameOverPanel", "LevelWinPanel", "HomePanel", "LevelPanel", "RewardPanel", "CoinPanel"})
            scene->CreateObject(name);
        panels->gameOverPanel = scene->FindObject("GameOverPanel");
        panels->levelWinPanel = scene->FindObject("LevelWinPanel");
        panels->homePanel = scene->FindObject("HomePanel");
        panels->levelPanel = scene->FindObject("LevelPanel");
        panels->rewardPanel = scene->FindObject("RewardPanel");
        panels->coinPanel = scene->FindObject("CoinPanel");
        // Ten zero samples are enough for a clip, since the tests look only at the clip's name and
        // its volume.
        panels->gameOverSound = std::make_shared<AudioClip>("GameOver", std::vector<float>(10, 0.0f));
        panels->levelWinSound = std::make_shared<AudioClip>("LevelWin", std::vector<float>(10, 0.0f));
        confetti = scene->CreateObject("ConfettiParticleController")->AddComponent<ConfettiParticleController>();
        confetti->confettiParticleObject = scene->CreateObject("ConfettiParticleObject");
        scene->SetLateStart({gameManager});
        scene->Begin();
    }
    // The names of the panels that are up, in a fixed order.
    std::vector<std::string> Shown() const {
        // The order is that of the list below, not that in which panels came up: after a win
        // LevelWinPanel is named before LevelPanel, though it appeared later. Expected lists must
        // follow the same order.
        std::vector<std::string> up;
        for (const char* name :
             {"GameOverPanel", "LevelWinPanel", "HomePanel", "LevelPanel", "RewardPanel", "CoinPanel"})
            if (scene->FindObject(name)->activeSelf()) up.push_back(name);
        return up;
    }
    bool ConfettiOn() const { return confetti->confettiParticleObject->activeSelf(); }

    Settings* settings = nullptr;
    PanelManager* panels = nullptr;
    ConfettiParticleController* confetti = nullptr;
};
using Panels = std::vector<std::string>;
}  // namespace

TEST_F(PanelManagerTest, FirstStartShowsTheHomeAndCoinPanelsOnly) {
    Build();
    EXPECT_EQ(Shown(), (Panels{"HomePanel", "CoinPanel"}));
    EXPECT_FALSE(ConfettiOn());
    gameManager->PlayLevel();
    EXPECT_EQ(Shown(), (Panels{"LevelPanel"}));
}

TEST_F(PanelManagerTest, AResultPlaysItsSoundAndVibrationAtOnceAndItsPanelsTwoAndAHalfSecondsLater) {
    struct Case {
        bool win;
        std::string sound;
        std::string resultPanel;
        bool confetti;
    };
    for (const Case& c :
         {Case{false, "GameOver", "GameOverPanel", false}, Case{true, "LevelWin", "LevelWinPanel", true}}) {
        // Cleared for each case, so that the win counts only its own sound and vibration and not
        // those of the defeat before it.
        audio.plays.clear();
        vibrator.vibrations.clear();
        Build();
        gameManager->PlayLevel();
        c.win ? gameManager->LevelWin() : gameManager->GameOver();
        ASSERT_EQ(audio.plays.size(), 1u);
        EXPECT_EQ(audio.plays[0].clip, c.sound);
        EXPECT_FLOAT_EQ(audio.plays[0].volume, 1.0f);
        EXPECT_EQ(vibrator.vibrations, std::vector<long>{40});
        EXPECT_EQ(ConfettiOn(), c.confetti);
        // At 60 frames a second the pause of 2.5 s is 150 frames, so nothing may change on frame
        // 149 and everything must on the next.
        Frames(149);  // 2.483 s: the battlefield stays in view
        EXPECT_EQ(Shown(), (Panels{"LevelPanel"}));
        Frames(1);
        EXPECT_EQ(Shown(), (Panels{c.resultPanel, "LevelPanel", "RewardPanel", "CoinPanel"}));

        gameManager->NewLevel();
        EXPECT_EQ(Shown(), (Panels{"HomePanel", "CoinPanel"}));
        EXPECT_FALSE(ConfettiOn());
    }
}

TEST_F(PanelManagerTest, WithVibrationOffTheResultOnlySounds) {
    Build();
    settings->VibrationBtn();
    gameManager->GameOver();
    EXPECT_EQ(audio.plays.size(), 1u);
    EXPECT_TRUE(vibrator.vibrations.empty());
}

TEST_F(PanelManagerTest, AResultSequenceIsNotStoppedByALaterLevel) {
    Build();
    gameManager->LevelWin();
    // 30 of the pause's 150 frames pass before the reset, and the 120 after it complete the pause.
    Frames(30);
    gameManager->NewLevel();  // a reset half-way through the pause
    EXPECT_FALSE(ConfettiOn());
    Frames(120);
    // The sequence begun by the win still brings up its panels over the home panel that the reset
    // showed. LevelPanel is not among them because PlayLevel() was not called in this test.
    EXPECT_EQ(Shown(), (Panels{"LevelWinPanel", "HomePanel", "RewardPanel", "CoinPanel"}));
}
