#include "core/LevelManager.h"

#include <algorithm>
#include <limits>

#include "battle/EnemyManager.h"
#include "core/GameManager.h"
#include "core/ResourcesManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "presentation/LevelEnvironmentManager.h"
#include "rewards/ChanceChestManager.h"
#include "services/AppReviewManager.h"

void LevelManager::Awake() {
    _levelEnvironmentManager = scene().Find<LevelEnvironmentManager>();
    _appReviewManager = scene().Find<AppReviewManager>();
    _enemyManager = scene().Find<EnemyManager>();
    _chanceChestManager = scene().Find<ChanceChestManager>();
    Init();
    GameManager::Instance()->SubscribeEvents(GameEventType::LoadLevel, Action<>::Bind(this, &LevelManager::LoadLevel));
    GameManager::Instance()->SubscribeEvents(GameEventType::LevelWin,
                                             Action<>::Bind(this, &LevelManager::AddLevelNumber));
}

void LevelManager::Init() {
    if (!SafePlayerPrefs::HasKey(_mainLevelNumberKey)) SafePlayerPrefs::SetString(_mainLevelNumberKey, "1");
    if (!SafePlayerPrefs::HasKey(_levelNumberKey)) SafePlayerPrefs::SetString(_levelNumberKey, "1");
    // Both counters are checked once here, so that a damaged entry is repaired (with one warning)
    // before the label shows it or anything else reads it.
    mainLevelNumber();
    LevelNumber();
    ShowLevelNumber();
}

std::int32_t LevelManager::mainLevelNumber() const {
    if (!SafePlayerPrefs::HasKey(_mainLevelNumberKey)) SafePlayerPrefs::SetString(_mainLevelNumberKey, "1");
    const std::optional<std::int32_t> main = SafePlayerPrefs::GetInt(_mainLevelNumberKey);
    if (main && *main >= 1 && *main <= _levelCount) return *main;
    // A damaged designed level follows the shown one, which it equals until level 300 has been won,
    // so that the player keeps the progress the label shows instead of going back to level 1.
    const std::optional<std::int32_t> shown = SafePlayerPrefs::GetInt(_levelNumberKey);
    const std::int32_t repaired = shown && *shown >= 1 ? std::min(*shown, _levelCount) : 1;
    return SafePlayerPrefs::GetIntRepairing(_mainLevelNumberKey, repaired, 1, _levelCount);
}

std::int32_t LevelManager::LevelNumber() const {
    return SafePlayerPrefs::GetIntRepairing(_levelNumberKey, mainLevelNumber(), 1,
                                            std::numeric_limits<std::int32_t>::max());
}

void LevelManager::LoadLevel() {
    const std::int32_t m = mainLevelNumber();
    // A level that cannot be loaded has had its error logged by the loader; the player then faces
    // the last formation that could be shown rather than an empty field, and the fight does not
    // start, so that damaged data never turns into a result.
    const std::optional<LevelEnemyGrid> grid = ResourcesManager::GetLevelEnemies(m);
    if (grid) _currentLevelEnemies = *grid;
    const bool shown = _enemyManager && _currentLevelEnemies &&
                       _enemyManager->DisplayLevelEnemies(*_currentLevelEnemies, ResourcesManager::LevelPath(m));
    _unreadableLevel = grid && (shown || !_enemyManager) ? std::string() : ResourcesManager::LevelPath(m);
    if (_levelEnvironmentManager) _levelEnvironmentManager->SetLevelEnvironment(m - 1);
}

void LevelManager::AddLevelNumber() {
    const std::int32_t a = mainLevelNumber();
    if (a < _levelCount) {
        SafePlayerPrefs::SetString(_mainLevelNumberKey, std::to_string(a + 1));
        if (_chanceChestManager) _chanceChestManager->AddKey();
    }
    // The shown number stops at the largest 32-bit number instead of wrapping to a negative level.
    const std::int32_t shown = LevelNumber();
    if (shown < std::numeric_limits<std::int32_t>::max())
        SafePlayerPrefs::SetString(_levelNumberKey, std::to_string(shown + 1));
    ShowLevelNumber();
    // Levels 1 and 2 ask for nothing; the third asks for a review, later wins may.
    if (_appReviewManager) {
        if (a > 3)
            _appReviewManager->RandomRequestReview();
        else if (a == 3)
            _appReviewManager->RequestReview();
    }
}

void LevelManager::ShowLevelNumber() {
    if (!levelNumberText) return;
    levelNumberText->SetText("Level " + SafePlayerPrefs::GetString(_levelNumberKey).value_or(""));
}
