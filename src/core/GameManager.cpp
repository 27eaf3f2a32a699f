/*
 * Runs a level's cycle as a status plus events: loading raises Reset and then LoadLevel, PlayLevel
 * begins the fight, and LevelWin or GameOver ends it until NewLevel loads again. These last three
 * set the status before raising their event, so listeners read the new one, whereas Idle is set by
 * a listener of Reset itself. Without gameEventsManager, subscriptions and events are dropped
 * silently, so the status would not return to Idle either.
 */
#include "core/GameManager.h"

#include "board/Soldier.h"
#include "core/GameEventsManager.h"
#include "core/LevelManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "presentation/TutorialManager.h"

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    _levelManager = scene().Find<LevelManager>();
    _tutorialManager = scene().Find<TutorialManager>();
    // Callbacks run in subscription order, so with this component created first, the other Reset
    // listeners already find the status Idle.
    SubscribeEvents(GameEventType::Reset, Action<>::Bind(this, &GameManager::ResetGameManager));
    SubscribeEvents(GameEventType::PlayLevel, Action<>::Bind(this, &GameManager::NextTutorial));
}

void GameManager::Start() { LoadLevel(); }

bool GameManager::isInTutorial() const { return _tutorialManager && _tutorialManager->isInTutorial(); }

std::int32_t GameManager::mainLevelNumber() const { return _levelManager ? _levelManager->mainLevelNumber() : 1; }

std::int32_t GameManager::maxLevelNumber() const {
    return _levelManager ? _levelManager->levelCount() : LevelManager::kLevelCount;
}

void GameManager::SubscribeEvents(GameEventType eventType, const Action<>& listener) {
    if (gameEventsManager) gameEventsManager->SubscribeEvents(eventType, listener);
}

void GameManager::UnsubscribeEvents(GameEventType eventType, const Action<>& listener) {
    if (gameEventsManager) gameEventsManager->UnsubscribeEvents(eventType, listener);
}

void GameManager::Raise(GameEventType type) {
    if (gameEventsManager) gameEventsManager->InvokeEvent(type);
}

std::string GameManager::MissingFightData() const {
    // The level's own file is named ahead of a soldier's, and inactive soldiers are passed over,
    // so their missing data does not hold up a fight.
    if (_levelManager && !_levelManager->unreadableLevel().empty()) return _levelManager->unreadableLevel();
    for (const Soldier* soldier : scene().FindAll<Soldier>())
        if (soldier->gameObject().activeInHierarchy() && !soldier->missingData().empty()) return soldier->missingData();
    return std::string();
}

void GameManager::PlayLevel() {
    if (_gameStatus == GameStatus::Playing) return;
    if (const std::string missing = MissingFightData(); !missing.empty()) {
        // The insert succeeds only the first time a file is named, so repeated presses on the same
        // damaged level do not fill the log.
        if (_refusedFights.insert(missing).second)
            Log::Info("the fight does not start while the data named above cannot be read");
        return;
    }
    ChangeGameStatus(GameStatus::Playing);
    // A fight plays the same whatever frame the attack falls on: the world's steps start afresh
    // with it. With frames of a fixed length (headless runs, the fight simulator) the same board
    // against the same level is then the same fight to the last digit; the window's frames follow
    // real time, so there a fight can only be as close as its frame lengths allow.
    if (PhysicsWorld* world = scene().GetSystem<PhysicsWorld>()) world->RestartStepClock();
    Raise(GameEventType::PlayLevel);
}

void GameManager::LevelWin() {
    // The first result stands until the next Reset. A second win would move the saved progress on
    // again: after level 7, LevelManager would store 9 instead of 8.
    if (_gameStatus == GameStatus::GameOver || _gameStatus == GameStatus::LevelWin) return;
    ChangeGameStatus(GameStatus::LevelWin);
    Raise(GameEventType::LevelWin);
}

void GameManager::GameOver() {
    if (_gameStatus == GameStatus::GameOver || _gameStatus == GameStatus::LevelWin) return;
    ChangeGameStatus(GameStatus::GameOver);
    Raise(GameEventType::GameOver);
}

void GameManager::NewLevel() { LoadLevel(); }

void GameManager::NextTutorial() {
    if (_tutorialManager) _tutorialManager->NextTutorial();
}

void GameManager::LoadLevel() {
    // Reset must come first: its listeners clear the last level, status and confetti included,
    // before LoadLevel's listeners put up the new formation.
    Raise(GameEventType::Reset);
    Raise(GameEventType::LoadLevel);
}

void GameManager::ResetGameManager() { ChangeGameStatus(GameStatus::Idle); }

bool GameManager::ChangeGameStatus(GameStatus status) {
    if (_gameStatus == status) return false;
    _gameStatus = status;
    return true;
}

const char* ToString(GameManager::GameStatus status) {
    switch (status) {
        case GameManager::GameStatus::Idle: return "Idle";
        case GameManager::GameStatus::Playing: return "Playing";
        case GameManager::GameStatus::GameOver: return "GameOver";
        case GameManager::GameStatus::LevelWin: return "LevelWin";
    }
    return "Unknown";
}
