#include "scenes/LevelTransition.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "rewards/LevelCoinManager.h"

namespace {
// The next level follows the taken reward by two seconds: the shade starts to fall a little
// before, so that it is dark when the level changes, and should the level be late it lifts again
// rather than leave the player in the dark.
constexpr float kDimFrom = 1.6f;
constexpr float kDimTime = 0.35f;
constexpr float kHoldUntil = 3.0f;
constexpr float kLiftTime = 0.5f;
constexpr float kDarkest = 0.92f;

bool AtResult(const GameManager& gm) {
    return gm.gameStatus() == GameManager::GameStatus::GameOver || gm.gameStatus() == GameManager::GameStatus::LevelWin;
}
}  // namespace

float LevelTransition::Dimming(float sinceTaken) {
    if (sinceTaken <= kDimFrom) return 0.0f;
    if (sinceTaken < kDimFrom + kDimTime) return kDarkest * (sinceTaken - kDimFrom) / kDimTime;
    if (sinceTaken < kHoldUntil) return kDarkest;
    return std::max(0.0f, kDarkest * (1.0f - (sinceTaken - kHoldUntil) / kLiftTime));
}

float LevelTransition::Lifting(float sinceLevel, float from) {
    return std::max(0.0f, from * (1.0f - sinceLevel / kLiftTime));
}

void LevelTransition::Show(float darkness) {
    if (shade) shade->color.a = darkness;
}

void LevelTransition::Update() {
    if (!gameManager || !reward) return;
    const float dt = scene().deltaTime();
    const bool atResult = AtResult(*gameManager);
    const bool offerOpen = reward->offerOpen();
    if (atResult && _offerWasOpen && !offerOpen) {
        _phase = Phase::Taken;
        _time = 0.0f;
    } else if (_atResult && !atResult && _phase == Phase::Taken) {
        // The new level is in: the shade that hid the change lifts (from dark, should the level
        // have come before the shade had fallen all the way).
        _phase = Phase::Lifting;
        _from = _time > kHoldUntil ? Dimming(_time) : kDarkest;
        _time = 0.0f;
    } else {
        _time += dt;
    }
    _offerWasOpen = offerOpen;
    _atResult = atResult;
    switch (_phase) {
        case Phase::None:
            break;
        case Phase::Taken:
            Show(Dimming(_time));
            break;
        case Phase::Lifting:
            Show(Lifting(_time, _from));
            if (_time >= kLiftTime) _phase = Phase::None;
            break;
    }
}
