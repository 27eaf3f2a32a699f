// The fight: one frame of a full fight (15 against 15) and a whole simulated fight.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "battle/EnemyManager.h"
#include "board/SoldierLevels.h"
#include "core/GameManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "scenes/FightSimulator.h"
#include "scenes/GameScene.h"

namespace {

// A field of `perSide` soldiers a side (the first tiles in board order, the full field by default):
// the player's front row Archers and the rest Warriors, the formation the same the other way round,
// all of level 6, armies of even strength, so that the fight lasts and walks, strikes and shoots
// all through.
class FullFight {
public:
    explicit FullFight(int perSide = 15) {
        PlayerPrefs::SetBackend(&_memory);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                SafePlayerPrefs::SetString("Tile(" + std::to_string(r) + "," + std::to_string(c) + ")",
                                           5 * r + c >= perSide ? "Null;1"
                                           : r == 0             ? "Archer;6"
                                                                : "Warrior;6");
        SceneServices services;
        services.audio = &_audio;
        services.vibrator = &_vibrator;
        _scene = std::make_unique<Scene>(GameScene::kName, 1, services);
        GameScene::Build(*_scene);
        _scene->Begin();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                (*_cells)[r][c] = 5 * r + c >= perSide
                                      ? LevelEnemy{SoldierType::Null, 1}
                                      : LevelEnemy{r == 2 ? SoldierType::Archer : SoldierType::Warrior, 6};
        std::array<std::array<const LevelEnemy*, 5>, 3> cells{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) cells[r][c] = &(*_cells)[r][c];
        _scene->Find<EnemyManager>()->DisplayLevelEnemies(LevelEnemyGrid(cells, _cells));
        GameManager::Instance()->PlayLevel();
    }
    ~FullFight() {
        _scene.reset();
        PlayerPrefs::SetBackend(nullptr);
    }
    bool Step() {
        _scene->Step(1.0 / 60.0);
        return GameManager::Instance()->isPlaying();
    }

private:
    MemoryPrefsBackend _memory;
    RecordingAudioBackend _audio;
    RecordingVibrator _vibrator;
    std::shared_ptr<std::array<std::array<LevelEnemy, 5>, 3>> _cells =
        std::make_shared<std::array<std::array<LevelEnemy, 5>, 3>>();
    std::unique_ptr<Scene> _scene;
};

// One frame of a fight of N soldiers a side: a fight's cost should grow with its soldiers, not
// with their square.
void BM_FullFightFrame(benchmark::State& state) {
    Log::SetLevel("error");
    const int perSide = static_cast<int>(state.range(0));
    auto fight = std::make_unique<FullFight>(perSide);
    long frames = 0;
    for (auto _ : state) {
        if (!fight->Step()) {
            state.PauseTiming();
            fight.reset();  // one game scene at a time: the next one registers its own managers
            fight = std::make_unique<FullFight>(perSide);
            state.ResumeTiming();
        }
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FullFightFrame)->Arg(15)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

// A whole fight through the simulator, scene building included: a level against the board that the
// thrifty player attacks it with (the content's own proof plays the same fights), and the
// longest kind of fight there is, 15 against 15 of even strength. Range 0 picks the fight.
struct SimulatedCase {
    int level;
    const char* board;
    bool evenFullField;  // the formation is replaced by 15 soldiers matching the board
};
constexpr SimulatedCase kSimulatedCases[] = {
    {20, "Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Archer;1,Archer;4,Warrior;4,Warrior;2,"
         "Null;1",
     false},
    {250, "Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Null;1,Archer;2,Null;1,Null;1,Archer;4,Archer;8,Warrior;8,Warrior;5,"
          "Archer;3",
     false},
    // The thrifty player's board of its first campaign at the last level.
    {300, "Null;1,Null;1,Null;1,Null;1,Null;1,Archer;1,Warrior;3,Archer;4,Archer;2,Null;1,Archer;6,Archer;8,Warrior;8,"
          "Warrior;6,Warrior;4",
     false},
    {1, "Archer;6,Archer;6,Archer;6,Archer;6,Archer;6,Warrior;6,Warrior;6,Warrior;6,Warrior;6,Warrior;6,Warrior;6,"
        "Warrior;6,Warrior;6,Warrior;6,Warrior;6",
     true},
};

void BM_SimulatedFight(benchmark::State& state) {
    Log::SetLevel("error");
    const SimulatedCase& fight = kSimulatedCases[state.range(0)];
    state.SetLabel(fight.evenFullField ? "15 v 15 even" : "level " + std::to_string(fight.level));
    const auto board = FightSimulator::ParseBoard(fight.board, nullptr);
    auto cells = std::make_shared<std::array<std::array<LevelEnemy, 5>, 3>>();
    std::array<std::array<const LevelEnemy*, 5>, 3> cellPointers{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            (*cells)[r][c] = LevelEnemy{r == 2 ? SoldierType::Archer : SoldierType::Warrior, 6};
            cellPointers[r][c] = &(*cells)[r][c];
        }
    const LevelEnemyGrid even(cellPointers, cells);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        const auto result = FightSimulator::Run(fight.level, *board, 1, &error, fight.evenFullField ? &even : nullptr);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result) {
            state.SkipWithError(error.c_str());
            return;
        }
        gameSeconds += result->seconds;
    }
    state.counters["game_s_per_fight"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_SimulatedFight)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
