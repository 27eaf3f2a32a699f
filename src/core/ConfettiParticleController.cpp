/*
 * Switches the confetti object on at LevelWin and off at Reset; with no object set, both callbacks
 * still run but do nothing.
 */
#include "core/ConfettiParticleController.h"

#include "core/GameManager.h"
#include "platform/scene/Object.h"

void ConfettiParticleController::Awake() {
    GameManager* gm = GameManager::Instance();
    gm->SubscribeEvents(GameEventType::LevelWin, [this] {
        if (confettiParticleObject) confettiParticleObject->SetActive(true);
    });
    gm->SubscribeEvents(GameEventType::Reset, [this] {
        if (confettiParticleObject) confettiParticleObject->SetActive(false);
    });
}
