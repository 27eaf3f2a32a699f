#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "board/SoldierDrag.h"
#include "board/SoldierManager.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Camera.h"
#include "scenes/BoardDesign.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/UiFactory.h"
#include "services/Settings.h"
#include "services/VibrationManager.h"
#include "support/GameFixture.h"

// The player's board as the game scene designs it (camera, 15 tiles, cards, dragging, the saved
// board), with the vibration switch its drops go through.
class BoardFixture : public GameFixture {
protected:
    using Rows = std::array<std::array<const char*, TileManager::kColumns>, TileManager::kRows>;

    // Builds the scene and runs creation and start; the game manager's start loads the first level.
    void Build() {
        NewScene();
        refs = GameSceneRefs{};
        AddGameManager();
        refs.gameManager = gameManager;
        refs.canvas = UiFactory::Group(*scene, "Canvas", nullptr);
        refs.world = scene->CreateObject("World");
        scene->CreateObject("Settings")->AddComponent<Settings>();
        scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
        BoardDesign::Build(*scene, refs);
        scene->SetLateStart({gameManager});
        scene->Begin();
    }

    // Throws the save file away and starts an empty one, as on a new device.
    void FreshStore() {
        scene.reset();
        PlayerPrefs::SetBackend(nullptr);
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(dir.path()) /
                                    (std::string(SqlitePrefsBackend::kFileName) + suffix));
        OpenStore();
    }

    // A board grid of "Kind;level" texts, row by row.
    static TileManager::BoardGrid GridOf(const Rows& rows) {
        TileManager::BoardGrid grid;
        for (int r = 0; r < TileManager::kRows; ++r)
            for (int c = 0; c < TileManager::kColumns; ++c) grid[r][c] = *SoldierValue::Parse(rows[r][c]);
        return grid;
    }
    // Writes a whole saved board, as a game that saved it earlier would have left it.
    static void SaveBoard(const Rows& rows) {
        for (int r = 0; r < TileManager::kRows; ++r)
            for (int c = 0; c < TileManager::kColumns; ++c)
                SafePlayerPrefs::SetString(SoldierManager::TileKey(r, c), rows[r][c]);
    }
    static std::string Saved(int r, int c) {
        return SafePlayerPrefs::GetString(SoldierManager::TileKey(r, c)).value_or("<undecipherable>");
    }
    static std::vector<std::string> SavedBoard() {
        std::vector<std::string> out;
        for (int r = 0; r < TileManager::kRows; ++r)
            for (int c = 0; c < TileManager::kColumns; ++c) out.push_back(Saved(r, c));
        return out;
    }
    // What the live tiles hold, in board order.
    std::vector<std::string> LiveBoard() const {
        std::vector<std::string> out;
        for (Tile* t : refs.tileManager->tiles()) out.push_back(t->currentSoldierValue().ToString());
        return out;
    }
    static std::vector<std::string> Flat(const Rows& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows)
            for (const char* v : row) out.push_back(v);
        return out;
    }

    Tile* TileAt(int r, int c) const { return refs.tileManager->GetTile(r, c); }
    // The centre of a tile on the screen, where a finger would press it.
    Vector2 ScreenOf(int r, int c) const {
        return Vector2(refs.camera->WorldToScreenPoint(TileAt(r, c)->transform().position()));
    }
    std::vector<Tile*> Highlighted() const {
        std::vector<Tile*> out;
        for (Tile* t : refs.tileManager->tiles())
            if (t->selectedTileObject->activeSelf()) out.push_back(t);
        return out;
    }

    static constexpr Rows kFreshBoard = {{{"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"},
                                          {"Null;0", "Null;0", "Warrior;1", "Null;0", "Null;0"},
                                          {"Null;0", "Null;0", "Null;0", "Null;0", "Null;0"}}};

    GameSceneRefs refs;
};
