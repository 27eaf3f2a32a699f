#include "core/LevelManager.h"

#include <limits>

#include "core/GameManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/ui/Text.h"

void LevelManager::Awake() {
    Init();
    GameManager::Instance()->SubscribeEvents(GameEventType::LoadLevel, Action<>::Bind(this, &LevelManager::LoadLevel));
    GameManager::Instance()->SubscribeEvents(GameEventType::LevelWin, Action<>::Bind(this, &LevelManager::AddLevelNumber));
}

void LevelManager::Init() {
    if (!SafePlayerPrefs::HasKey(_mainLevelNumberKey)) SafePlayerPrefs::SetString(_mainLevelNumberKey, "1");
    if (!SafePlayerPrefs::HasKey(_levelNumberKey)) SafePlayerPrefs::SetString(_levelNumberKey, "1");
    // Both counters are checked once here, so that a damaged entry is repaired (with one warning)
    // before anything reads it.
    mainLevelNumber();
    LevelNumber();
    ShowLevelNumber();
}

std::int32_t LevelManager::mainLevelNumber() const {
    if (!SafePlayerPrefs::HasKey(_mainLevelNumberKey)) SafePlayerPrefs::SetString(_mainLevelNumberKey, "1");
    return SafePlayerPrefs::GetIntRepairing(_mainLevelNumberKey, 1, 1, _levelCount);
}

std::int32_t LevelManager::LevelNumber() const {
    return SafePlayerPrefs::GetIntRepairing(_levelNumberKey, 1, 1, std::numeric_limits<std::int32_t>::max());
}

void LevelManager::LoadLevel() {}

void LevelManager::AddLevelNumber() {
    const std::int32_t a = mainLevelNumber();
    if (a < _levelCount) SafePlayerPrefs::SetString(_mainLevelNumberKey, std::to_string(a + 1));
    const std::int32_t shown = LevelNumber();
    if (shown < std::numeric_limits<std::int32_t>::max())
        SafePlayerPrefs::SetString(_levelNumberKey, std::to_string(shown + 1));
    ShowLevelNumber();
}

void LevelManager::ShowLevelNumber() {
    if (!levelNumberText) return;
    levelNumberText->SetText("Level " + SafePlayerPrefs::GetString(_levelNumberKey).value_or(""));
}
