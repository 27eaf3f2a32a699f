#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "board/TileManager.h"
#include "core/LevelEnemyGrid.h"

// One fight of the real game, headless: the game scene on a store in memory and recording outside
// services, with a given designed level and player's board, the attack pressed at once, run in
// frames of 1/60 s until one army has fallen. Nothing of the player's save or of the outside world
// is touched. It proves and tunes the content: a seed gives the same fight every time.
class FightSimulator {
public:
    FightSimulator() = delete;

    // A fight runs at most this many game seconds before it is called a stalemate.
    static constexpr double kLongestFight = 600.0;
    static constexpr double kFrameTime = 1.0 / 60.0;

    struct Army {
        int alive = 0;        // soldiers still standing
        float health = 0.0f;  // their total health
    };
    struct Result {
        int level = 0;
        bool won = false;      // "LevelWin", else "GameOver"
        double seconds = 0.0;  // game seconds from the attack to the result
        Army player;
        Army enemy;
    };

    // The board text of the command line: the 15 tiles in board order, "Kind;level" each, joined by
    // ','. "Null;1" (any level) is an empty tile; Warriors and Archers have levels 1 to their highest.
    static std::optional<TileManager::BoardGrid> ParseBoard(const std::string& text, std::string* error);
    // The board in the same text.
    static std::string FormatBoard(const TileManager::BoardGrid& board);

    // Plays one fight. Nothing (with error set) for a level outside 1 to 300, a level that cannot be
    // shown, or a fight that has not ended after kLongestFight game seconds. A formation given here
    // takes the level's place (the content tools pit soldiers against each other with it).
    static std::optional<Result> Run(int level, const TileManager::BoardGrid& board, std::uint64_t seed,
                                     std::string* error, const LevelEnemyGrid* formation = nullptr);
    // The result as one line of JSON: level, result, seconds, player and enemy (alive, health).
    static std::string ToJson(const Result& result);
};

// `warmerge --simulate LEVEL --board TILES [--seed N]`: one line of JSON on out and 0, or a message
// on err and 2 for a bad level, a bad board text or a fight that does not end. With
// processEndsAfter (the executable's own run, which ends as soon as this returns) the scene of a
// fight that ended is left standing for the system to take back at once, rather than freed object
// by object, and the player's store is not given back: nothing runs after it to read it.
int RunFightSimulation(int level, const std::string& board, std::uint64_t seed, std::ostream& out, std::ostream& err,
                       bool processEndsAfter = false);
