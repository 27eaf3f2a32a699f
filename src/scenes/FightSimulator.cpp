/*
 * Plays one fight without a window and reports its outcome as a line of JSON. RunFightSimulation
 * turns the board text into a grid and hands it to Play, which checks the level and its enemies,
 * saves level and board into a store in memory, builds the game scene over that store and steps it
 * until the fight ends. Failures travel back as an empty optional with a message in error. The
 * store is swapped in for the whole process, so fights must not overlap.
 */
#include "scenes/FightSimulator.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "battle/EnemyManager.h"
#include "battle/SoldierAttackController.h"
#include "board/SoldierLevels.h"
#include "board/SoldierManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/app/ServiceSet.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "scenes/GameScene.h"

namespace {
constexpr int kTiles = TileManager::kRows * TileManager::kColumns;

// The player's store is put aside for the fight and given back after it, whatever happens.
class MemoryStore {
public:
    // The body runs once both members exist, so the backend handed over is already a finished
    // object.
    MemoryStore() : _previous(PlayerPrefs::Backend()) { PlayerPrefs::SetBackend(&_memory); }
    // This runs before _memory is destroyed, so the preferences never point at a store that is
    // gone.
    ~MemoryStore() { PlayerPrefs::SetBackend(_previous); }
    // A copy would give the previous store back when it died, while the original was still in use.
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

private:
    PrefsBackend* _previous;
    MemoryPrefsBackend _memory;
};

// Everything a fight plays in, in the order it is let go: the scene first, then the recording
// services its components hold, then the store in memory, which gives the player's back.
struct FightWorld {
    // Members are made in the order of their declaration, so the store is in place and the
    // services exist before the scene is given them. Moving scene above either would break this.
    explicit FightWorld(std::uint64_t seed)
        : outside(ServiceSet::Recording()), scene(GameScene::kName, seed, outside->services()) {}

    MemoryStore store;
    // Every outside service answers from a recording: a fight reaches no network, device or store.
    std::unique_ptr<ServiceSet> outside;
    Scene scene;
};

// The world of the fight that the executable's `--simulate` played, left standing as the process
// ends. Held here, it stays reachable to the end, so a leak checker does not count it as lost.
FightWorld* g_worldOfTheProcessFight = nullptr;

// A side without a controller counts as zero soldiers and zero health.
FightSimulator::Army ArmyOf(const SoldierAttackController* controller) {
    FightSimulator::Army army;
    if (!controller) return army;
    army.alive = static_cast<int>(controller->soldierAttacks().size());
    army.health = controller->currentHealth();
    return army;
}

// Health is whole numbers in this game; it is written as such.
nlohmann::ordered_json HealthJson(float health) {
    // 120.0f is written as 120, while 37.5f stays 37.5. The size limit keeps the cast within what
    // a 64-bit integer can hold.
    if (std::isfinite(health) && std::floor(health) == health && std::fabs(health) < 9.0e15f)
        return static_cast<std::int64_t>(health);
    // NaN and infinity also end up here, and the JSON library writes them as null.
    return health;
}
}  // namespace

// Stops at the first bad tile, so error describes only that one; error may be null, and is left
// alone on success.
std::optional<TileManager::BoardGrid> FightSimulator::ParseBoard(const std::string& text, std::string* error) {
    std::vector<std::string> entries;
    std::stringstream in(text);
    for (std::string entry; std::getline(in, entry, ',');) entries.push_back(entry);
    // getline yields nothing after a final comma, so the empty last tile is added by hand. Fifteen
    // good tiles and a trailing comma thus count as 16 and are refused.
    if (!text.empty() && text.back() == ',') entries.emplace_back();
    if (static_cast<int>(entries.size()) != kTiles) {
        if (error)
            *error = "the board needs " + std::to_string(kTiles) + " tiles joined by ',', found " +
                     std::to_string(entries.size());
        return std::nullopt;
    }
    TileManager::BoardGrid board;
    for (int i = 0; i < kTiles; ++i) {
        const std::string& entry = entries[static_cast<std::size_t>(i)];
        const std::optional<SoldierValue> value = SoldierValue::Parse(entry);
        // Tiles are numbered from 1 in messages: index 0 is reported as tile 1.
        const std::string where = "tile " + std::to_string(i + 1) + " (\"" + entry + "\")";
        if (!value) {
            if (error) *error = where + " is not Kind;level";
            return std::nullopt;
        }
        if (value->soldierType == SoldierType::Dragon) {
            if (error) *error = where + ": a Dragon never stands on the player's board";
            return std::nullopt;
        }
        const std::int32_t highest = MaxSoldierLevel(value->soldierType);
        if (value->soldierType != SoldierType::Null && (value->soldierLevel < 1 || value->soldierLevel > highest)) {
            if (error)
                *error = where + ": " + ToString(value->soldierType) + "s have levels 1 to " + std::to_string(highest);
            return std::nullopt;
        }
        // The list runs row by row: index kColumns - 1 is the last tile of row 0, and index
        // kColumns is the first of row 1.
        board[static_cast<std::size_t>(i / TileManager::kColumns)]
             [static_cast<std::size_t>(i % TileManager::kColumns)] = *value;
    }
    return board;
}

// Walks the rows in the order ParseBoard reads them. The text is empty only before the first tile,
// which is how that tile goes without a comma.
std::string FightSimulator::FormatBoard(const TileManager::BoardGrid& board) {
    std::string text;
    for (const auto& row : board)
        for (const SoldierValue& value : row) text += (text.empty() ? "" : ",") + value.ToString();
    return text;
}

namespace {
// FightSimulator::Run, with the world it played in given to the caller.
std::optional<FightSimulator::Result> Play(int level, const TileManager::BoardGrid& board, std::uint64_t seed,
                                           std::string* error, const LevelEnemyGrid* formation,
                                           std::unique_ptr<FightWorld>& world) {
    // The checks down to the enemies' levels need no scene, so a failure among them leaves world
    // null. Later failures leave it set, for the caller to free.
    if (level < 1 || level > LevelManager::kLevelCount) {
        if (error) *error = "the level must be 1 to " + std::to_string(LevelManager::kLevelCount);
        return std::nullopt;
    }
    // The designed level is loaded even when a formation replaces it, so an unreadable level fails
    // either way.
    const std::optional<LevelEnemyGrid> designed = ResourcesManager::GetLevelEnemies(level);
    if (!designed) {
        if (error)
            *error = "level " + std::to_string(level) + " cannot be read (" + ResourcesManager::LevelPath(level) + ")";
        return std::nullopt;
    }
    const LevelEnemyGrid& enemies = formation ? *formation : *designed;
    for (int r = 0; r < LevelEnemyGrid::kRows; ++r) {
        for (int c = 0; c < LevelEnemyGrid::kColumns; ++c) {
            const LevelEnemy& cell = enemies(r, c);
            if (cell.soldierType != SoldierType::Null &&
                (cell.soldierLevel < 1 || cell.soldierLevel > MaxSoldierLevel(cell.soldierType))) {
                if (error)
                    *error = ResourcesManager::LevelPath(level) + ": an enemy " + ToString(cell.soldierType) +
                             " of level " + std::to_string(cell.soldierLevel) + " has no model";
                return std::nullopt;
            }
        }
    }

    // The store in memory is set before the board is written into it.
    world = std::make_unique<FightWorld>(seed);
    // Level and board are saved before the scene is built and begun, so its components find them
    // as they would a player's own save.
    SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(level));
    for (int r = 0; r < TileManager::kRows; ++r)
        for (int c = 0; c < TileManager::kColumns; ++c)
            SafePlayerPrefs::SetString(SoldierManager::TileKey(r, c),
                                       board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].ToString());

    Scene& scene = world->scene;
    GameScene::Build(scene);
    scene.Begin();
    // This comes after Begin because the first level loads during the starts; shown earlier, the
    // formation would be replaced by the level's own enemies.
    if (formation)
        if (EnemyManager* enemyManager = scene.Find<EnemyManager>()) enemyManager->DisplayLevelEnemies(*formation);
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        if (error) *error = "the game scene has no game manager";
        return std::nullopt;
    }
    gm->PlayLevel();
    // PlayLevel's outcome is read from the game's state: not playing right after the call means
    // the attack was refused.
    if (!gm->isPlaying()) {
        if (error) *error = "the fight cannot start: the data of " + gm->MissingFightData() + " cannot be read";
        return std::nullopt;
    }
    const double start = scene.time();
    // Time here is the scene's, not the clock's, so the loop runs as fast as the machine allows.
    // The limit of 600 seconds at 60 frames each comes to about 36,000 steps.
    while (gm->isPlaying() && scene.time() - start < FightSimulator::kLongestFight)
        scene.Step(FightSimulator::kFrameTime);
    // Asks the game rather than the time, so a fight decided on the very last step still counts.
    if (gm->isPlaying()) {
        if (error) *error = "the fight of level " + std::to_string(level) + " has not ended after 10 game minutes";
        return std::nullopt;
    }

    FightSimulator::Result result;
    result.level = level;
    // Any final status other than LevelWin counts as a loss.
    result.won = gm->gameStatus() == GameManager::GameStatus::LevelWin;
    result.seconds = scene.time() - start;
    // One pass fills both sides, with isEnemy choosing which. The numbers are copied out, so the
    // result outlives the scene.
    for (const SoldierAttackController* controller : scene.FindAll<SoldierAttackController>())
        (controller->isEnemy ? result.enemy : result.player) = ArmyOf(controller);
    return result;
}
}  // namespace

std::optional<FightSimulator::Result> FightSimulator::Run(int level, const TileManager::BoardGrid& board,
                                                          std::uint64_t seed, std::string* error,
                                                          const LevelEnemyGrid* formation) {
    // The world dies as this returns, so the caller gets the result with the player's store
    // already back in place.
    std::unique_ptr<FightWorld> world;
    return Play(level, board, seed, error, formation, world);
}

std::string FightSimulator::ToJson(const Result& result) {
    auto army = [](const Army& a) {
        nlohmann::ordered_json j;
        j["alive"] = a.alive;
        j["health"] = HealthJson(a.health);
        return j;
    };
    // The ordered kind of JSON keeps the keys in the order they are added here.
    nlohmann::ordered_json j;
    j["level"] = result.level;
    j["result"] = result.won ? "LevelWin" : "GameOver";
    // Rounds to milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
    j["seconds"] = std::round(result.seconds * 1000.0) / 1000.0;
    j["player"] = army(result.player);
    j["enemy"] = army(result.enemy);
    return j.dump();
}

int RunFightSimulation(int level, const std::string& board, std::uint64_t seed, std::ostream& out, std::ostream& err,
                       bool processEndsAfter) {
    std::string error;
    const std::optional<TileManager::BoardGrid> grid = FightSimulator::ParseBoard(board, &error);
    if (!grid) {
        err << "warmerge: --board: " << error << '\n';
        return 2;
    }
    // Declared out here so that the world outlives Play and this function can decide whether to
    // free it.
    std::unique_ptr<FightWorld> world;
    const std::optional<FightSimulator::Result> result = Play(level, *grid, seed, &error, nullptr, world);
    if (!result) {
        err << "warmerge: --simulate: " << error << '\n';
        return 2;
    }
    out << FightSimulator::ToJson(*result) << '\n';
    // release gives up ownership without destroying anything. After a failed fight, or without the
    // flag, the world is freed on return as usual.
    if (processEndsAfter) g_worldOfTheProcessFight = world.release();
    return 0;
}
