// What the merge board costs: one frame of the whole game scene with a full board while the player
// drags a soldier across it, and saving the whole board after a change, through the protected
// store into the SQLite save file and its commit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/SoldierDrag.h"
#include "board/SoldierManager.h"
#include "board/SoldierValue.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/app/ServiceSet.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "scenes/GameScene.h"
#include "services/ZintraAdManager.h"

namespace {

// A save file in a fresh folder holding a full board: every tile has a soldier, and no two
// neighbours in a row match, so that a drop swaps rather than merges.
class FullBoard : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        Log::SetLevel("error");
        std::string pattern = (std::filesystem::temp_directory_path() / "warmerge-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        _dir = pattern;
        _store = SqlitePrefsBackend::Open(_dir, nullptr);
        if (!_store) std::abort();
        PlayerPrefs::SetBackend(_store.get());
        for (int r = 0; r < TileManager::kRows; ++r) {
            for (int c = 0; c < TileManager::kColumns; ++c) {
                const SoldierValue value((r + c) % 2 == 0 ? SoldierType::Warrior : SoldierType::Archer,
                                         1 + (r * 5 + c) % 7);
                SafePlayerPrefs::SetString(SoldierManager::TileKey(r, c), value.ToString());
            }
        }
        PlayerPrefs::Commit();
        // The services of a headless game.
        _outside = ServiceSet::Headless(_dir);
        _scene = std::make_unique<Scene>(GameScene::kName, 5, _outside->services());
        GameScene::Build(*_scene);
        _scene->Begin();
        _scene->Step(kFrame);
        // The house advert that may open at the start covers the board: the player closes it.
        if (auto* house = _scene->Find<ZintraAdManager>()) house->CloseBanner();
        _scene->Step(kFrame);
        board = _scene->Find<TileManager>();
        camera = Camera::main(*_scene);
        if (!board || !camera) std::abort();
    }
    void TearDown(benchmark::State&) override {
        _scene.reset();
        _outside.reset();
        PlayerPrefs::SetBackend(nullptr);
        _store.reset();
        std::filesystem::remove_all(_dir);
    }

    Vector2 ScreenOf(int r, int c) const {
        return Vector2(camera->WorldToScreenPoint(board->GetTile(r, c)->transform().position()));
    }
    Scene& scene() { return *_scene; }

    static constexpr double kFrame = 1.0 / 60.0;
    TileManager* board = nullptr;
    Camera* camera = nullptr;

private:
    std::string _dir;
    std::unique_ptr<SqlitePrefsBackend> _store;
    std::unique_ptr<ServiceSet> _outside;
    std::unique_ptr<Scene> _scene;
};

// The finger holds a soldier and sweeps it to and fro across the middle row: every frame the
// soldier follows the pointer and the nearest of the 15 tiles is found and highlighted.
BENCHMARK_F(FullBoard, FrameWhileDragging)(benchmark::State& state) {
    const Vector2 left = ScreenOf(1, 0);
    const Vector2 right = ScreenOf(1, 4);
    scene().input().PushPress(ScreenOf(1, 2));
    scene().Step(kFrame);
    SoldierDrag* drag = scene().Find<SoldierDrag>();
    if (!drag || !drag->isHolding()) {
        state.SkipWithError("the press picked up no soldier");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(step++ % 60) / 59.0f;
        scene().input().PushMove(glm::mix(left, right, t < 0.5f ? t * 2.0f : 2.0f - t * 2.0f));
        scene().Step(kFrame);
    }
    if (!drag->isHolding()) state.SkipWithError("the soldier fell from the finger during the sweep");
}

// A drop that swaps two soldiers: the drop rules, the report, the 15 entries enciphered into the
// store, the cards brought up to date from the saved board, and the commit to the save file.
BENCHMARK_F(FullBoard, DropAndSaveTheWholeBoard)(benchmark::State& state) {
    for (auto _ : state) {
        Transform* held = nullptr;
        const std::optional<SoldierValue> value =
            board->GetTileSoldierValue(board->GetTile(0, 0)->transform().position(), held);
        board->SelectClosestTile(board->GetTile(0, 1)->transform().position());
        board->UnselectCurrentSoldier(*value);
        PlayerPrefs::Commit();
    }
}

// The saving alone: 15 entries through the protected store and the commit.
BENCHMARK_F(FullBoard, SaveTheWholeBoard)(benchmark::State& state) {
    const TileManager::BoardGrid grid = board->CurrentGrid();
    for (auto _ : state) {
        for (int r = 0; r < TileManager::kRows; ++r)
            for (int c = 0; c < TileManager::kColumns; ++c)
                SafePlayerPrefs::SetString(SoldierManager::TileKey(r, c), grid[r][c].ToString());
        PlayerPrefs::Commit();
    }
}

}  // namespace
