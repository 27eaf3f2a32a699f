/*
 * Follows the saved sound and vibration switches from stored entry to effect: what Settings saves,
 * what the sound and vibration managers then let through, and what becomes of defaults, early
 * requests and damaged entries. Build puts together a small scene by hand and begins it; the tests
 * press the switches or ask for sounds and vibrations, then read the recording backends. The save
 * file lasts for the whole test, so a second Build reads what the first one left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/SafePlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"
#include "services/Settings.h"
#include "services/SoundsManager.h"
#include "services/VibrationManager.h"
#include "support/GameFixture.h"

namespace {
class SettingsTest : public GameFixture {
protected:
    void Build() {
        NewScene();
        AddGameManager();
        settings = scene->CreateObject("Settings")->AddComponent<Settings>();
        // The references are set before Begin, so the components find them in place when they
        // start.
        settings->soundOn = scene->CreateObject("SoundOn");
        settings->vibrationOn = scene->CreateObject("VibrationOn");
        sounds = scene->CreateObject("SoundsManager")->AddComponent<SoundsManager>();
        sounds->soundPlayer = scene->CreateObject("SoundPlayer")->AddComponent<AudioSource>();
        vibration = scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
        scene->Begin();
    }
    Settings* settings = nullptr;
    SoundsManager* sounds = nullptr;
    VibrationManager* vibration = nullptr;
    // Ten silent samples are enough, as the tests look only at the clip's name and volume.
    AudioClipRef clip = std::make_shared<AudioClip>("Blow", std::vector<float>(10, 0.0f));
};
}  // namespace

TEST_F(SettingsTest, FirstRunSwitchesAreOnAndWork) {
    Build();
    EXPECT_EQ(SafePlayerPrefs::GetString("Sound"), "1");
    EXPECT_EQ(SafePlayerPrefs::GetString("Vibration"), "1");
    EXPECT_TRUE(settings->soundOn->activeSelf());
    sounds->PlaySound(clip);
    vibration->BigVibration();
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].clip, "Blow");
    EXPECT_EQ(vibrator.vibrations, std::vector<long>{60});
    EXPECT_EQ(vibrator.inits, 1);
}

TEST_F(SettingsTest, SoundButtonTogglesSavesAndSilences) {
    Build();
    settings->SoundBtn();
    EXPECT_EQ(SafePlayerPrefs::GetString("Sound"), "0");
    EXPECT_FALSE(settings->soundOn->activeSelf());
    sounds->PlaySound(clip);
    // The overload with a volume has to obey the switch as well.
    sounds->PlaySound(clip, 0.5f);
    EXPECT_TRUE(audio.plays.empty());
    settings->SoundBtn();
    EXPECT_EQ(SafePlayerPrefs::GetString("Sound"), "1");
    sounds->PlaySound(clip);
    // Nothing was recorded while the switch was off, so the one play is the call just made.
    EXPECT_EQ(audio.plays.size(), 1u);
}

TEST_F(SettingsTest, VibrationOffSilencesEveryStrength) {
    Build();
    settings->VibrationBtn();
    vibration->BigVibration();
    vibration->Vibrate(500);
    vibration->VerySmallVibration();
    EXPECT_TRUE(vibrator.vibrations.empty());
    settings->VibrationBtn();
    vibration->VerySmallVibration();
    vibration->SmallVibration();
    vibration->NormalVibration();
    // Only the calls after the second press are recorded, in call order: very small 20, small 25,
    // normal 40. Those made while off, Vibrate(500) included, leave nothing.
    EXPECT_EQ(vibrator.vibrations, (std::vector<long>{20, 25, 40}));
}

TEST_F(SettingsTest, VolumesAreClampedAndMissingClipsPlayNothing) {
    Build();
    sounds->PlaySound(clip, 1.7f);
    sounds->PlaySound(clip, -0.2f);
    sounds->PlaySound(nullptr);
    sounds->PlaySound(nullptr, 0.3f);
    // Four calls give two plays: 1.7 is cut to 1 and -0.2 raised to 0, which still counts as a
    // play, while the null clips add none.
    ASSERT_EQ(audio.plays.size(), 2u);
    EXPECT_FLOAT_EQ(audio.plays[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio.plays[1].volume, 0.0f);
}

TEST_F(SettingsTest, RequestsBeforeTheSettingsStartAreDropped) {
    NewScene();
    AddGameManager();
    auto* s = scene->CreateObject("Settings")->AddComponent<Settings>();
    auto* v = scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
    (void)s;
    // Holds the settings' start back behind the vibration manager's. Once Begin has returned the
    // switch is known, so the request goes through as 40.
    scene->SetLateStart({s});
    scene->Begin();  // no start has told the vibration manager the switch yet before the settings start
    v->NormalVibration();
    EXPECT_EQ(vibrator.vibrations, std::vector<long>{40});
    NewScene();
    AddGameManager();
    scene->CreateObject("Settings")->AddComponent<Settings>();
    auto* v2 = scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
    v2->NormalVibration();  // before any creation call ran
    // The vibrator's record carries over from the first scene, so an unchanged list means the
    // second request was dropped.
    EXPECT_EQ(vibrator.vibrations, std::vector<long>{40});
}

TEST_F(SettingsTest, DamagedSwitchValuesAreRepairedToOnWithOneWarning) {
    Build();
    // A text other than "1" or "0", and an entry that no longer deciphers, are both damage: the
    // switch is put back to its default, on, with one warning each, and reads on from then.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"odd text", [] { SafePlayerPrefs::SetString("Sound", "yes"); }},
        {"empty text", [] { SafePlayerPrefs::SetString("Sound", ""); }},
        {"not a cipher text", [] { PlayerPrefs::SetString(GameFixture::StoredKeyOf("Sound"), "not a cipher text!"); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Overwrites what the previous round left, so a "1" read after Build can only come from
        // the repair.
        damage();
        // The warning count keeps growing across rounds, so it is noted just before Build and
        // compared by difference.
        const int warnings = Log::WarningCount();
        Build();
        EXPECT_TRUE(sounds->canPlaySound());
        EXPECT_EQ(SafePlayerPrefs::GetString("Sound"), "1");
        EXPECT_EQ(Log::WarningCount(), warnings + 1);
        settings->SoundBtn();
        EXPECT_EQ(SafePlayerPrefs::GetString("Sound"), "0");
        // No further warning on the toggle shows that the repaired entry now reads as an ordinary
        // one.
        EXPECT_EQ(Log::WarningCount(), warnings + 1);
    }
    SafePlayerPrefs::SetString("Vibration", "2");
    Build();
    EXPECT_TRUE(vibration->canVibrate());
    EXPECT_EQ(SafePlayerPrefs::GetString("Vibration"), "1");
}
