/*
 * Holds one chest's reward, its opened flag and its open and close animation. Init, in either
 * form, resets the chest before storing the new reward and choosing the coin or prize picture.
 * OpenChest runs the reward, while Open sets the flag and plays the opening.
 */
#include "rewards/ChanceChest.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

void ChanceChest::Init(const Action<>& reward) {
    Reset();
    _reward = reward;
    if (coinObject) coinObject->SetActive(true);
    if (bestPrizeObject) bestPrizeObject->SetActive(false);
}

void ChanceChest::Init(const Action<>& reward, const std::string& bestPrize) {
    Reset();
    _reward = reward;
    if (bestPrizeImage) bestPrizeImage->sprite = bestPrize;
    if (coinObject) coinObject->SetActive(false);
    if (bestPrizeObject) bestPrizeObject->SetActive(true);
}

void ChanceChest::Reset() {
    _chestHasOpened = false;
    if (ButtonObject) ButtonObject->SetActive(true);
    if (animator) {
        // A chest opened in the last showing must not spring open again on a trigger left behind.
        animator->ResetTrigger(kOpenTrigger);
        animator->SetTrigger(kCloseTrigger);
    }
}

void ChanceChest::OpenChest() {
    // The flag is set in Open, not here; once it is set, further calls do nothing.
    if (_chestHasOpened) return;
    _reward();
}

void ChanceChest::Open() {
    _chestHasOpened = true;
    if (animator) {
        animator->ResetTrigger(kCloseTrigger);
        animator->SetTrigger(kOpenTrigger);
    }
}

void ChanceChest::HideOpenChestButton() {
    // Hides the button only on an opened chest; on an unopened one it is shown.
    if (ButtonObject) ButtonObject->SetActive(!_chestHasOpened);
}
