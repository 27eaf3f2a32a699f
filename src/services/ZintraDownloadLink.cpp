/*
 * Combines the store named by AppReviewManager with the page that GameConfig holds for it. Without
 * a review manager the result is empty, and the house banner then opens no page.
 */
#include "services/ZintraDownloadLink.h"

#include "services/AppReviewManager.h"
#include "services/GameConfig.h"

std::string ZintraDownloadLink::GetDownloadLink() {
    const AppReviewManager* review = AppReviewManager::Instance();
    if (!review) return {};
    switch (review->currentStoreType()) {
        case AppReviewManager::StoreType::Bazaar:
            return GameConfig::Current().bazaarPage;
        case AppReviewManager::StoreType::Myket:
            return GameConfig::Current().myketPage;
        default:
            return {};
    }
}
