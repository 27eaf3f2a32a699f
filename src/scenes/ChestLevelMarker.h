#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

class ChestKeyManager;
class LevelIndicator;
class Object;

// On the row of levels, a small chest beside the key of the level whose win brings the player's
// third chest key, after which the chance chests open: the player sees how far the next chests are.
// It follows the row and the keys every few frames and holds no rule of its own beyond that count.
class ChestLevelMarker : public Component {
public:
    static constexpr float kRefreshInterval = 0.2f;

    void Start() override;
    void Update() override;

    // The place in the row (0 to 9) that shows the chest, or -1: none while the keys are full or
    // the level that fills them lies beyond this group or earns no key.
    std::int32_t markedPlace() const { return _markedPlace; }

    // Scene design: the row's indicators and, for each, its chest marker.
    std::vector<LevelIndicator*> levelIndicators;
    std::vector<Object*> chestMarkers;

private:
    void Refresh();

    ChestKeyManager* _chestKeyManager = nullptr;
    float _sinceRefresh = kRefreshInterval;
    std::int32_t _markedPlace = -1;
};
