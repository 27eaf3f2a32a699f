/*
 * Collects prizes in a list and draws one on request, updating the preview to match. Drawing
 * leaves the entry in the list, so the same prize can come up again.
 */
#include "rewards/BestPrizeChanceChestManager.h"

#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

void BestPrizeChanceChestManager::AddNewBestPrize(const std::string& bestPrizeSprite, const Action<>& reward) {
    _bestPrizeChanceChests.emplace_back(bestPrizeSprite, reward);
}

std::optional<BestPrizeChanceChest> BestPrizeChanceChestManager::GetBestPrizeChanceChest() {
    const bool any = !_bestPrizeChanceChests.empty();
    if (bestPrizePanel) bestPrizePanel->SetActive(any);
    if (!any) return std::nullopt;
    // At least 1 here, as the empty list has already returned.
    const int count = static_cast<int>(_bestPrizeChanceChests.size());
    const BestPrizeChanceChest& drawn =
        _bestPrizeChanceChests[static_cast<std::size_t>(scene().random().Range(0, count))];
    if (bestPrizeImage) bestPrizeImage->sprite = drawn.BestPrizeSprite();
    // Returned as a copy, so adding prizes later cannot invalidate it; its reward is not run here.
    return drawn;
}
