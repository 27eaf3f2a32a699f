/*
 * Shows the review request at most once a run and, when the player confirms, opens the review page
 * of the store set in the scene. Both ways of asking share one flag, _requested, which is set as
 * the panel is shown and stays set after it closes. Confirming sends an intent built from that
 * store's action, address prefix and package.
 */
#include "services/AppReviewManager.h"

#include "platform/device/Intent.h"
#include "platform/device/IntentLauncher.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void AppReviewManager::RequestReview() {
    if (_requested) return;
    ShowReviewMessage();
}

void AppReviewManager::RandomRequestReview() {
    if (_requested) return;
    // Draws 0, 1 or 2 and goes on only with 0. A failed draw leaves _requested unset, so a later
    // call may still ask.
    if (scene().random().Range(0, 3) != 0) return;
    ShowReviewMessage();
}

void AppReviewManager::ShowReviewMessage() {
    _requested = true;
    if (reviewMessage) reviewMessage->SetActive(true);
}

void AppReviewManager::Review() {
    // The panel closes first, so the board is free again even when no store page opens.
    if (reviewMessage) reviewMessage->SetActive(false);
    switch (currentStore) {
        case StoreType::Myket:
            MyketReview();
            break;
        case StoreType::Bazaar:
            BazaarReview();
            break;
        default:
            break;  // a store the game does not know opens nothing
    }
}

void AppReviewManager::CloseReview() {
    if (reviewMessage) reviewMessage->SetActive(false);
}

bool AppReviewManager::IsBlockingBoard() const { return reviewMessage && reviewMessage->activeInHierarchy(); }

void AppReviewManager::BazaarReview() {
    StartReviewIntent(Intent::ACTION_EDIT, "bazaar://details?id=", "com.farsitel.bazaar");
}

void AppReviewManager::MyketReview() {
    StartReviewIntent(Intent::ACTION_VIEW, "myket://comment?id=", "ir.mservices.market");
}

void AppReviewManager::StartReviewIntent(const char* action, const std::string& address, const char* package) {
    IntentLauncher* launcher = scene().services().store;
    if (!launcher) return;
    Intent intent;
    intent.action = action;
    // The prefix ends in "id=", so the game's own package name completes the address.
    intent.data = address + launcher->packageName();
    intent.package = package;
    // Without the store app nobody takes the intent; the launcher drops it and the game goes on.
    launcher->StartActivity(intent);
}
