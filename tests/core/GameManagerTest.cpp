/*
 * Drives the game manager through its calls and compares the events it raises, in order and with
 * the status seen at each, against expected lists. The fixture sets up the manager and a Recorder,
 * whose callbacks append "event:status" strings to a vector shared with the tests. Each test
 * begins the scene itself; that already raises Reset and LoadLevel, so tests of later calls clear
 * the vector first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SafePlayerPrefs.h"
#include "support/GameFixture.h"

namespace {
using Status = GameManager::GameStatus;

// Subscribes at its creation, as every listener of the game does, after the game manager's own.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}
    void Awake() override {
        GameManager* gm = GameManager::Instance();
        for (GameEventType t : {GameEventType::Reset, GameEventType::LoadLevel, GameEventType::PlayLevel,
                                GameEventType::GameOver, GameEventType::LevelWin}) {
            // The status is read when the event fires, not at subscription, so an entry such as
            // "PlayLevel:Playing" proves that the status changed before listeners were told.
            gm->SubscribeEvents(t, Action<>([this, gm, t] {
                _log->push_back(std::string(ToString(t)) + ":" + ToString(gm->gameStatus()));
            }));
        }
    }

private:
    // Not owned: it points at the fixture's vector.
    std::vector<std::string>* _log;
};

class GameManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Must come before the Recorder, whose Awake fetches the manager's instance to subscribe.
        AddGameManager();
        scene->CreateObject("Recorder")->AddComponent<Recorder>(&events);
        scene->SetLateStart({gameManager});
    }
    std::vector<std::string> events;
};
}  // namespace

TEST_F(GameManagerTest, StartRaisesResetThenLoadLevelAndNothingElse) {
    scene->Begin();
    EXPECT_EQ(events, (std::vector<std::string>{"Reset:Idle", "LoadLevel:Idle"}));
    EXPECT_EQ(gameManager->gameStatus(), Status::Idle);
}

TEST_F(GameManagerTest, StatusGuards) {
    struct Case {
        const char* name;
        std::vector<char> calls;  // P: PlayLevel, W: LevelWin, O: GameOver, N: NewLevel
        std::vector<std::string> raised;
        Status final;
    };
    // GameOver is refused after a win, as in P, W, O, yet accepted from Idle: in W, N, O the N
    // returns the status to Idle first, so O raises "GameOver:GameOver".
    const std::vector<Case> cases = {
        {"play twice raises once", {'P', 'P'}, {"PlayLevel:Playing"}, Status::Playing},
        {"win then loss in one frame keeps the win",
         {'P', 'W', 'O'},
         {"PlayLevel:Playing", "LevelWin:LevelWin"},
         Status::LevelWin},
        {"loss then win keeps the loss",
         {'P', 'O', 'W'},
         {"PlayLevel:Playing", "GameOver:GameOver"},
         Status::GameOver},
        {"a win from idle is accepted", {'W'}, {"LevelWin:LevelWin"}, Status::LevelWin},
        {"play after a result is accepted",
         {'O', 'P'},
         {"GameOver:GameOver", "PlayLevel:Playing"},
         Status::Playing},
        {"new level resets from a result",
         {'W', 'N', 'O'},
         {"LevelWin:LevelWin", "Reset:Idle", "LoadLevel:Idle", "GameOver:GameOver"},
         Status::GameOver},
    };
    scene->Begin();
    for (const Case& c : cases) {
        // Returns to Idle from whatever result the previous case left. Clearing afterwards drops
        // this call's own Reset and LoadLevel entries, which would otherwise precede the case's
        // list.
        gameManager->NewLevel();
        events.clear();
        for (char call : c.calls) {
            switch (call) {
                case 'P': gameManager->PlayLevel(); break;
                case 'W': gameManager->LevelWin(); break;
                case 'O': gameManager->GameOver(); break;
                default: gameManager->NewLevel(); break;
            }
        }
        EXPECT_EQ(events, c.raised) << c.name;
        EXPECT_EQ(gameManager->gameStatus(), c.final) << c.name;
    }
}

TEST_F(GameManagerTest, EventsWithoutListenersOrWithAllRemovedDoNothing) {
    scene->Begin();
    Action<> once([this] { events.push_back("once"); });
    gameManager->SubscribeEvents(GameEventType::PlayLevel, once);
    gameManager->UnsubscribeEvents(GameEventType::PlayLevel, once);
    gameManager->UnsubscribeEvents(static_cast<GameEventType>(99), once);
    gameManager->gameEventsManager->InvokeEvent(static_cast<GameEventType>(99));
    events.clear();
    // A callback still subscribed would add "once" here, while the Recorder's single entry shows
    // that its own subscription survived the removal.
    gameManager->PlayLevel();
    EXPECT_EQ(events, std::vector<std::string>{"PlayLevel:Playing"});
}
