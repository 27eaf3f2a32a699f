/*
 * Four game events decide which panels are active: reset and level start switch them at once,
 * while the two endings start a routine that waits first. Both endings share that routine and
 * differ only in sound and panel. No current screen is recorded, so each handler has to switch off
 * what an earlier one may have left on.
 */
#include "core/PanelManager.h"

#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "services/SoundsManager.h"
#include "services/VibrationManager.h"

namespace {
void SetActive(Object* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void PanelManager::Awake() {
    GameManager* gm = GameManager::Instance();
    gm->SubscribeEvents(GameEventType::Reset, Action<>::Bind(this, &PanelManager::ResetUI));
    gm->SubscribeEvents(GameEventType::PlayLevel, Action<>::Bind(this, &PanelManager::ShowLevelPanel));
    // The handler returns a Routine, so the lambda hands it to StartRoutine, which carries it
    // across the wait.
    gm->SubscribeEvents(GameEventType::GameOver, [this] { StartRoutine(ShowGameOverPanelIE()); });
    gm->SubscribeEvents(GameEventType::LevelWin, [this] { StartRoutine(ShowLevelWinPanelIE()); });
}

void PanelManager::ResetUI() {
    SetActive(gameOverPanel, false);
    SetActive(levelWinPanel, false);
    SetActive(levelPanel, false);
    SetActive(rewardPanel, false);
    SetActive(homePanel, true);
    SetActive(coinPanel, true);
}

void PanelManager::ShowLevelPanel() {
    SetActive(gameOverPanel, false);
    SetActive(levelPanel, true);
    SetActive(homePanel, false);
    SetActive(coinPanel, false);
}

Routine PanelManager::ShowGameOverPanelIE() { return ShowResultIE(gameOverSound, gameOverPanel); }

Routine PanelManager::ShowLevelWinPanelIE() { return ShowResultIE(levelWinSound, levelWinPanel); }

Routine PanelManager::ShowResultIE(AudioClipRef sound, Object* resultPanel) {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(sound);
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->NormalVibration();
    // levelPanel is not switched off here or afterwards; it stays active beside the result until
    // ResetUI.
    co_await Wait(kResultPanelDelay);
    SetActive(resultPanel, true);
    SetActive(rewardPanel, true);
    SetActive(coinPanel, true);
}
