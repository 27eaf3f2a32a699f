#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/LevelEnemyGrid.h"
#include "platform/scene/Component.h"

class EnemyManager;
class AppReviewManager;
class ChanceChestManager;
class LevelEnvironmentManager;
class Text;

// The player's progress through the designed levels: the designed level to play next and the level
// number shown, both saved. Shows the current level's formation on every LoadLevel and moves the
// counters on at every win. After the last designed level, level 300 is played again while the
// shown number keeps rising.
class LevelManager : public Component {
public:
    static constexpr std::int32_t kLevelCount = 300;

    void Awake() override;

    std::int32_t levelCount() const { return _levelCount; }
    // The designed level now played, 1 to 300; an absent entry is written as "1". A damaged one is
    // repaired, with one warning, to the shown level (300 when that is higher), or to "1" when the
    // shown level cannot be read either.
    std::int32_t mainLevelNumber() const;
    // The formation of the level last loaded; when a level cannot be loaded, the last one that could.
    // Null before any level was loaded.
    const LevelEnemyGrid* currentLevelEnemies() const {
        return _currentLevelEnemies ? &*_currentLevelEnemies : nullptr;
    }

    // Scene design.
    Text* levelNumberText = nullptr;

    // The file of the level being played when its formation cannot be read or shown; empty when
    // it stands as designed.
    const std::string& unreadableLevel() const { return _unreadableLevel; }

private:
    void Init();
    void LoadLevel();
    void AddLevelNumber();
    void ShowLevelNumber();
    // The shown level; a damaged entry is repaired to the designed level, which it equals until
    // level 300 has been won, so the label never falls back behind the player's progress.
    std::int32_t LevelNumber() const;

    const std::string _mainLevelNumberKey = "MainLevelNumber";
    const std::string _levelNumberKey = "LevelNumber";
    const std::int32_t _levelCount = kLevelCount;
    LevelEnvironmentManager* _levelEnvironmentManager = nullptr;
    AppReviewManager* _appReviewManager = nullptr;
    EnemyManager* _enemyManager = nullptr;
    ChanceChestManager* _chanceChestManager = nullptr;
    std::optional<LevelEnemyGrid> _currentLevelEnemies;
    std::string _unreadableLevel;
};
