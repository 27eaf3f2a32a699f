#pragma once
#include "platform/scene/Component.h"
#include "presentation/DragonMarkerStatus.h"
#include "presentation/LevelIndicatorStatus.h"

class Object;

// One level of the row of ten at the top of the home screen: checked once won, standing out while
// it is played, plain while locked; a Dragon marker where the level holds one, and a key where a
// chest key can still be earned. It only shows what it is told.
class LevelIndicator : public Component {
public:
    // Five independent switches. keyToEarn is false for the one level whose win earns no key (the
    // last designed level), so its key stays hidden whatever its status.
    void SetStatue(LevelIndicatorStatus status, DragonMarkerStatus marker, bool keyToEarn = true);

    // Scene design.
    Object* completedLevelIndicatorObject = nullptr;
    Object* currentLevelIndicatorObject = nullptr;
    Object* previousDragonMarkerObject = nullptr;
    Object* nextDragonMarkerObject = nullptr;
    Object* keyObject = nullptr;
};
