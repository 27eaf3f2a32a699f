#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "core/GameEventType.h"
#include "platform/scene/Action.h"
#include "platform/scene/Singleton.h"

class GameEventsManager;
class LevelManager;
class TutorialManager;

// The game status of the level being played and the one place through which the level events are
// raised. Its creation must come before every other component's: they subscribe through Instance.
class GameManager : public Singleton<GameManager> {
public:
    enum class GameStatus : std::int32_t { Idle = 0, Playing = 1, GameOver = 2, LevelWin = 3 };

    void Awake() override;
    void Start() override;

    bool isPlaying() const { return _gameStatus == GameStatus::Playing; }
    // Whether a tutorial step is on screen (false in a scene without a tutorial).
    bool isInTutorial() const;
    std::int32_t mainLevelNumber() const;
    std::int32_t maxLevelNumber() const;
    GameStatus gameStatus() const { return _gameStatus; }

    void SubscribeEvents(GameEventType eventType, const Action<>& listener);
    void UnsubscribeEvents(GameEventType eventType, const Action<>& listener);

    // Starts the fight, unless a soldier of either army or the level lacks its data (a damaged
    // file): then nothing happens, and the file is named in the log once.
    void PlayLevel();
    // The file whose data the fight would lack; empty when every soldier and the level read.
    std::string MissingFightData() const;
    void LevelWin();
    void GameOver();
    void NewLevel();
    // The player did what a tutorial step asks; nothing once the tutorial is finished.
    void NextTutorial();

    // Scene design.
    GameEventsManager* gameEventsManager = nullptr;

private:
    void LoadLevel();
    void ResetGameManager();
    bool ChangeGameStatus(GameStatus status);
    void Raise(GameEventType type);

    LevelManager* _levelManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    GameStatus _gameStatus = GameStatus::Idle;
    std::set<std::string> _refusedFights;
};

const char* ToString(GameManager::GameStatus status);
