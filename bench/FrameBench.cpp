// One frame of the game scene, headless, on a real save file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "platform/scene/Log.h"
#include "scenes/GameSession.h"

// Times successive frames of one session kept for the whole loop, so each frame starts from the
// state the last one left, and set-up and teardown stay outside the timing.
static void BM_GameSceneFrame(benchmark::State& state) {
    Log::SetLevel("error");
    std::string dir = (std::filesystem::temp_directory_path() / "warmerge-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so from here on dir names the folder just made.
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string error;
    auto store = SqlitePrefsBackend::Open(dir, &error);
    PlayerPrefs::SetBackend(store.get());
    RecordingAudioBackend audio;
    RecordingVibrator vibrator;
    SceneServices services;
    services.audio = &audio;
    services.vibrator = &vibrator;
    {
        // Scoped so that the session is destroyed while the preferences store is still set.
        GameSession session(1, services);
        for (auto _ : state) session.StepFrame();
    }
    // Unset before the store is freed, so that PlayerPrefs is not left pointing at a destroyed
    // backend.
    PlayerPrefs::SetBackend(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);
