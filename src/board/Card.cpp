/*
 * Copies one soldier level's picture and figures into the card's widgets, and keeps the lock state
 * in lockedObject's active flag instead of a field of its own.
 */
#include "board/Card.h"

#include <string>

#include "board/SoldierScriptableObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"

void Card::Init(const SoldierScriptableObject* soldierScriptableObject, std::int32_t levelNumber) {
    if (!soldierScriptableObject) return;
    if (iconImage) iconImage->sprite = soldierScriptableObject->SoldierSprite();
    // The locked look gets the same picture, so SetLock only has to switch an object.
    if (lockedImage) lockedImage->sprite = soldierScriptableObject->SoldierSprite();
    if (levelNumberText) levelNumberText->SetText("Level " + std::to_string(levelNumber));
    if (healthText) healthText->SetText(AbbreviatedNumber::ToAbbreviation(soldierScriptableObject->SoldierHealth()));
    if (powerText) powerText->SetText(AbbreviatedNumber::ToAbbreviation(soldierScriptableObject->SoldierPower()));
}

void Card::SetLock(bool isLocked) {
    if (lockedObject) lockedObject->SetActive(isLocked);
}

// A card with no lockedObject reports itself unlocked, even after SetLock(true).
bool Card::isLocked() const { return lockedObject && lockedObject->activeSelf(); }
