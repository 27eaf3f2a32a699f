/*
 * Runs pop-up messages as timed routines and keeps a connection notice up to date. The public Show
 * calls start a routine that waits, fills in the message and activates its object; the card alone
 * is filled before the wait. Start launches an endless check that sets the notice from
 * InternetIsConnected, the same test the check-again control uses.
 */
#include "presentation/MessageManager.h"

#include "board/Card.h"
#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/device/NetworkReachability.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/ZintraAdManager.h"

void MessageManager::Start() { StartRoutine(CheckInternetIE()); }

void MessageManager::ShowNewCard(const SoldierScriptableObject* soldierScriptableObject, std::int32_t levelNumber) {
    if (newCard) newCard->Init(soldierScriptableObject, levelNumber);
    StartRoutine(ShowNewCardIE());
}

void MessageManager::ShowNewEnvironmentMessage(const std::string& environmentSprite) {
    StartRoutine(ShowNewEnvironmentMessageIE(environmentSprite));
}

void MessageManager::ShowNewBoosterMessage(const std::string& boosterSprite, const std::string& boosterName) {
    StartRoutine(ShowNewBoosterMessageIE(boosterSprite, boosterName));
}

void MessageManager::CheckInternetBtn() {
    if (InternetIsConnected()) {
        // The control only ever hides the notice; showing it is left to the loop in
        // CheckInternetIE.
        if (noInternetMessageObject) noInternetMessageObject->SetActive(false);
    } else if (noInternetIconAnimator) {
        noInternetIconAnimator->Play("No Internet");
    }
}

bool MessageManager::InternetIsConnected() const {
    const NetworkReachability* network = scene().services().network;
    if (network && network->IsReachable()) return true;
    const GameManager* gm = GameManager::Instance();
    // Reached only when no network is reachable. Levels 1 and 2 still count as connected, as does
    // a scene without a game manager, which is taken as level 1.
    return (gm ? gm->mainLevelNumber() : 1) < kFirstOnlineLevel;
}

Routine MessageManager::CheckInternetIE() {
    for (;;) {
        // Waiting comes first, so the notice keeps its initial state for the first half second.
        co_await Wait(kInternetCheckInterval);
        if (noInternetMessageObject) noInternetMessageObject->SetActive(!InternetIsConnected());
    }
}

bool MessageManager::IsHouseBannerOpen() const {
    const AdManager* ads = AdManager::Instance();
    // A missing manager counts as a closed banner, so a waiting message is not held back.
    return ads && ads->zintraAdManager && ads->zintraAdManager->isBannerOpen();
}

Routine MessageManager::ShowNewCardIE() {
    co_await Wait(kMessageDelay);
    if (newCardMessageObject) newCardMessageObject->SetActive(true);
}

// The text is taken by value because the routine outlives the call that starts it; a reference
// could dangle by the time the wait ends.
Routine MessageManager::ShowNewEnvironmentMessageIE(std::string environmentSprite) {
    co_await Wait(kMessageDelay);
    // A new battlefield is entered as a level loads, the moment at which the house banner may take
    // an interstitial's place: the message waits for the player to close the banner, then shows.
    while (IsHouseBannerOpen()) co_await NextFrame();
    if (newEnvironmentMessageImage) newEnvironmentMessageImage->sprite = environmentSprite;
    if (newEnvironmentMessage) newEnvironmentMessage->SetActive(true);
}

Routine MessageManager::ShowNewBoosterMessageIE(std::string boosterSprite, std::string boosterName) {
    co_await Wait(kMessageDelay);
    // Picture and name are set after the wait and before the object is activated, so the message
    // appears already filled.
    if (newBoosterMessageImage) newBoosterMessageImage->sprite = boosterSprite;
    if (newBoosterNameText) newBoosterNameText->SetText(boosterName);
    if (newBoosterMessage) newBoosterMessage->SetActive(true);
}
