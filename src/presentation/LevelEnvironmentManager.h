#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "presentation/DragonMarkerStatus.h"

class Image;
class LevelIndicator;
class Object;

// The battlefield of each group of ten levels and the row of indicators that shows where the
// player stands in the group. Every level load hands it the level's zero-based index: it shows that
// group's environment with its picture and the next one's, announces an environment entered
// within this run, and sets every indicator. After the last environment the first comes again.
class LevelEnvironmentManager : public Component {
public:
    // levelNumber: the zero-based index of the current designed level (main level number - 1).
    void SetLevelEnvironment(std::int32_t levelNumber);

    // The environment shown last; -1 until the first level of this run has loaded.
    std::int32_t previousEnvironmentNumber() const { return _previousEnvironmentNumber; }

    // Scene design. environmentSprites[i] is the picture of environmentObjects[i].
    Image* currentLevelEnvironmentImage = nullptr;
    Image* nextLevelEnvironmentImage = nullptr;
    std::vector<Object*> environmentObjects;
    std::vector<std::string> environmentSprites;
    std::vector<LevelIndicator*> levelIndicators;

private:
    void SetEnvironment(std::int32_t environmentNumber);
    void SetInjector(std::int32_t place);
    DragonMarkerStatus GetDragonMarkerStatus(std::int32_t levelNumber, bool isPreviousLevel) const;
    std::string SpriteOf(std::int32_t environmentNumber) const;

    std::int32_t _previousEnvironmentNumber = -1;
};
