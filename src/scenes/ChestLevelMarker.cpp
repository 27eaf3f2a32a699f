/*
 * Finds the current level's slot in the row, adds the number of wins still needed to fill the
 * keys, and shows the chest marker at that place only. Start caches the key manager, Update
 * throttles the work, and Refresh recomputes everything from the indicators' active objects, so no
 * result carries over between passes.
 */
#include "scenes/ChestLevelMarker.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "presentation/LevelIndicator.h"
#include "rewards/ChestKeyManager.h"

void ChestLevelMarker::Start() { _chestKeyManager = scene().Find<ChestKeyManager>(); }

void ChestLevelMarker::Update() {
    _sinceRefresh += scene().deltaTime();
    // The timer starts at a full interval, so the first Update refreshes at once.
    if (_sinceRefresh < kRefreshInterval) return;
    _sinceRefresh = 0.0f;
    Refresh();
}

void ChestLevelMarker::Refresh() {
    std::int32_t current = -1;
    for (std::size_t i = 0; i < levelIndicators.size() && current < 0; ++i) {
        const LevelIndicator* indicator = levelIndicators[i];
        if (indicator && indicator->currentLevelIndicatorObject && indicator->currentLevelIndicatorObject->activeSelf())
            current = static_cast<std::int32_t>(i);
    }
    const std::int32_t full = _chestKeyManager ? _chestKeyManager->maxKeyCount() : 0;
    // Without a key manager both numbers are 0, so the test below finds the keys full and no chest
    // shows.
    const std::int32_t keys = _chestKeyManager ? std::clamp(_chestKeyManager->keyCount(), 0, full) : full;
    // The current level's own win counts as the first key, hence the minus one: at index 4 with 1
    // key of 3, the wins at 4 and 5 fill the keys, and 4 + 2 - 1 marks 5.
    std::int32_t place = current >= 0 && keys < full ? current + (full - keys) - 1 : -1;
    // Only a level that still earns its key can bring the last one.
    if (place >= static_cast<std::int32_t>(levelIndicators.size()) || place < 0 ||
        !levelIndicators[static_cast<std::size_t>(place)] ||
        !levelIndicators[static_cast<std::size_t>(place)]->keyObject ||
        !levelIndicators[static_cast<std::size_t>(place)]->keyObject->activeSelf())
        place = -1;
    _markedPlace = place;
    // A place of -1 equals no index, so this pass also hides every marker.
    for (std::size_t i = 0; i < chestMarkers.size(); ++i)
        if (chestMarkers[i]) chestMarkers[i]->SetActive(static_cast<std::int32_t>(i) == place);
}
