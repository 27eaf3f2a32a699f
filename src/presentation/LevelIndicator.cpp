/*
 * Translates a level's status, marker and key flag into which of its five objects are active,
 * skipping those not set.
 */
#include "presentation/LevelIndicator.h"

#include "platform/scene/Object.h"

namespace {
void Show(Object* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void LevelIndicator::SetStatue(LevelIndicatorStatus status, DragonMarkerStatus marker, bool keyToEarn) {
    // A locked level matches neither this test nor the next, so both objects are hidden.
    Show(currentLevelIndicatorObject, status == LevelIndicatorStatus::CurrentLevel);
    Show(completedLevelIndicatorObject, status == LevelIndicatorStatus::CompletedLevel);
    Show(keyObject, keyToEarn && status != LevelIndicatorStatus::CompletedLevel);
    Show(previousDragonMarkerObject, marker == DragonMarkerStatus::Previous);
    Show(nextDragonMarkerObject, marker == DragonMarkerStatus::Next);
}
