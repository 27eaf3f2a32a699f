// The recording backends of a headless run keep what a test needs (every request of a short run,
// and a count of all) without growing through a long one: a soak of thousands of fights plays a
// sound and a vibration for every hit.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/device/RecordingWebBrowser.h"

namespace {

TEST(RecordingBackends, KeepEveryRequestOfAShortRunAndOnlyTheRecentOnesOfALongOne) {
    constexpr int kLongRun = 200000;
    RecordingAudioBackend audio;
    RecordingVibrator vibrator;
    RecordingWebBrowser web;
    const AudioClip blow("Blow", std::vector<float>{0.0f});
    for (int i = 0; i < 10; ++i) {
        audio.PlayOneShot(blow, 0.1f * static_cast<float>(i));
        vibrator.Vibrate(i);
    }
    ASSERT_EQ(audio.plays.size(), 10u);
    EXPECT_FLOAT_EQ(audio.plays[3].volume, 0.3f);
    EXPECT_EQ(vibrator.vibrations.front(), 0);

    for (int i = 10; i < kLongRun; ++i) {
        audio.PlayOneShot(blow, 1.0f);
        vibrator.Vibrate(i);
        web.OpenURL("https://example.com/" + std::to_string(i));
    }
    EXPECT_EQ(audio.playCount, static_cast<std::size_t>(kLongRun));
    EXPECT_EQ(vibrator.vibrationCount, static_cast<std::size_t>(kLongRun));
    for (std::size_t kept : {audio.plays.size(), vibrator.vibrations.size(), web.opened.size()}) {
        EXPECT_GE(kept, 256u);
        EXPECT_LE(kept, 512u);
    }
    EXPECT_EQ(vibrator.vibrations.back(), kLongRun - 1) << "the newest is kept, in order";
    EXPECT_EQ(vibrator.vibrations[vibrator.vibrations.size() - 2], kLongRun - 2);
    EXPECT_EQ(web.opened.back(), "https://example.com/" + std::to_string(kLongRun - 1));
}

}  // namespace
