#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelEnemyGrid.h"
#include "platform/scene/Component.h"
#include "platform/scene/Log.h"

// A design aid for balancing the levels: at start it reads every designed level's enemy formation
// and writes, per level, the total health and power of the enemy army and how much each grew over
// the level before. It changes nothing in play and shows nothing to the player; the release game
// scene does not hold it.
class LevelsInformation : public Component {
public:
    void Start() override;

    // Where each level's line pair goes: the log, unless a headless report sends it elsewhere.
    std::function<void(const std::string&)> sink = &Log::Line;

    // Levels whose formation or whose soldiers' data could not be read (their errors are in the log);
    // the report leaves them out.
    const std::vector<std::int32_t>& unreadableLevels() const { return _unreadableLevels; }

    // The line pair of one level, exactly as the report writes it.
    static std::string FormatLevel(std::int32_t levelNumber, std::int64_t health, std::int64_t power,
                                   std::int64_t healthDifference, std::int64_t powerDifference);

private:
    void PrintInformationOfAllLevels();

    // Entry i is the formation of designed level i + 1, or nothing when it could not be read.
    std::vector<std::optional<LevelEnemyGrid>> _levelList;
    std::vector<std::int32_t> _unreadableLevels;
};
