#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

class Text;

// The player's progress through the designed levels: the designed level to play and the level
// number shown, both saved. Shows the current level on every LoadLevel and moves on at every win.
class LevelManager : public Component {
public:
    static constexpr std::int32_t kLevelCount = 300;

    void Awake() override;

    std::int32_t levelCount() const { return _levelCount; }
    // The designed level now played, 1 to 300; a damaged saved value is repaired to 1.
    std::int32_t mainLevelNumber() const;

    // Scene design.
    Text* levelNumberText = nullptr;

private:
    void Init();
    void LoadLevel();
    void AddLevelNumber();
    void ShowLevelNumber();
    std::int32_t LevelNumber() const;

    const std::string _mainLevelNumberKey = "MainLevelNumber";
    const std::string _levelNumberKey = "LevelNumber";
    const std::int32_t _levelCount = kLevelCount;
};
