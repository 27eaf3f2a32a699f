/*
 * Shows one booster's state on the battle bar and passes a press on to the action given in Init.
 */
#include "boosters/BoosterButton.h"

#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BoosterButton::Init(const std::string& boosterSprite, const Action<>& useBooster) {
    if (iconImage) iconImage->sprite = boosterSprite;
    _useBooster = useBooster;
}

void BoosterButton::SetValues(std::int32_t boosterCount, bool isLock) {
    if (countText) {
        countText->SetText(std::to_string(boosterCount));
        countText->gameObject().SetActive(boosterCount > 0);
    }
    if (lockObject) lockObject->SetActive(isLock);
    // The exact opposite of the count's test: 0 hides the number and shows the badge, 1 does the
    // reverse.
    if (adPriceObject) adPriceObject->SetActive(boosterCount <= 0);
}

void BoosterButton::UseBooster() { _useBooster(); }
