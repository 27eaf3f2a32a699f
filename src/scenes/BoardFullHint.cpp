#include "scenes/BoardFullHint.h"

#include "board/TileManager.h"
#include "platform/scene/Object.h"

void BoardFullHint::Update() {
    if (!hint || !warriorButton || !archerButton || !tileManager) return;
    // The buttons' own state says the board was found full; the board says it still is (the hint
    // does not wait for the buttons to come back to go).
    const bool show = !warriorButton->activeSelf() && !archerButton->activeSelf() && !tileManager->CheckCanAddSoldier();
    if (hint->activeSelf() != show) hint->SetActive(show);
}
