/*
 * Recomputes each frame whether the coin chest may be selected and pushes the answer to its
 * controller. A missing game manager counts as no fight, and a missing drag as free to drag.
 */
#include "scenes/ChestTapGate.h"

#include "board/SoldierDrag.h"
#include "core/GameManager.h"
#include "rewards/CoinChestController.h"

void ChestTapGate::Update() {
    if (!coinChestController) return;
    const GameManager* gm = GameManager::Instance();
    const bool fighting = gm && gm->isPlaying();
    const bool canDrag = !soldierDrag || (soldierDrag->canDrag() && !soldierDrag->IsBoardCovered());
    coinChestController->SetCanSelect(!fighting && canDrag);
}
