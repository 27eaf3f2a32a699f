#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/TileManager.h"

class Scene;
class ScenarioRunner;

// A player who plays the game scene through the scenario runner's pointer path (clicks on what shows
// on screen, drags between tiles) as a finger would: it follows the tutorial, recruits the cheaper
// soldier while the coins cover it and a tile is free, merges every equal pair, puts the strongest
// soldiers in front, attacks, collects and closes whatever opens over the board. The thrifty player
// never watches an advert; the one who watches them multiplies rewards, takes the coin chest's gift,
// refills the chest keys and buys and fires boosters when a fight is close.
class ReferencePlayer {
public:
    enum class Policy { Thrifty, Adverts };
    static std::optional<Policy> ParsePolicy(const std::string& text);
    static const char* ToString(Policy policy);

    // One level attempt, from the home screen to the next level shown.
    struct Attempt {
        int level = 0;
        bool won = false;
        double seconds = 0.0;  // game seconds from the attack to the result
        int coinsBefore = 0;   // when the level showed, before this attempt's recruits
        int coinsAfter = 0;    // once the reward was paid and the next level showed
        int recruits = 0;
        int boostersUsed = 0;
        int adverts = 0;  // rewarded adverts watched during the attempt
        TileManager::BoardGrid board{};
        float enemyHealth = 0.0f;
        float playerHealth = 0.0f;
    };
    // The attempt as one line of JSON; attemptNumber is 1 for the level's first try.
    static nlohmann::ordered_json ToJson(const Attempt& attempt, int attemptNumber);
    // The board as this player lays it out between fights: its soldiers strongest first (level, and a
    // Warrior before an Archer of the same level) from the row facing the enemy (row 2), each row from
    // the middle outwards, then rows 1 and 0; the other tiles empty. The content tools model the
    // player's boards with it.
    static TileManager::BoardGrid StrongestInFront(const TileManager::BoardGrid& board);

    ReferencePlayer(ScenarioRunner& runner, Policy policy);

    // The designed level the game shows now.
    int CurrentLevel() const;
    // Plays one attempt of the level on screen: the preparation between fights, the fight, the
    // reward, until the next level shows. Nothing, with the reason in error, when the game stops
    // answering as a player expects (a control that never shows) or the run was stopped.
    std::optional<Attempt> PlayAttempt(std::string& error);

private:
    Scene& scene() const;
    bool Shows(const std::string& name) const;
    bool Click(const std::string& name);
    bool Drag(int fromRow, int fromColumn, int toRow, int toColumn);
    void Seconds(double seconds);
    int Coins() const;
    int AdvertsWatched() const;
    bool TutorialOn() const;
    // Closes or uses what lies over the board, until nothing does. False when it cannot.
    bool CloseOverlays();
    // One move in the chance chests' panel: a chest, the refill, the way out, or a frame's wait.
    bool ChanceChestStep();
    void Recruit(int& recruits);
    void MergePairs();
    void PlaceStrongestInFront();
    void UseBoostersIfClose();
    void TakeCoinChest();
    // Waits, closing overlays, until the home screen shows for a new fight.
    bool WaitForHome(double limitSeconds);

    ScenarioRunner& _runner;
    Policy _policy;
    bool _refilledKeys = false;    // the keys of the chance chests now on screen were refilled
    bool _triedChestGift = false;  // the coin chest's gift was asked for once
    std::string _error;
};
