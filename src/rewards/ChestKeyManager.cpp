#include "rewards/ChestKeyManager.h"

#include "core/SafePlayerPrefs.h"
#include "platform/ui/Text.h"

void ChestKeyManager::Awake() {
    if (!SafePlayerPrefs::HasKey(_key)) SafePlayerPrefs::SetString(_key, "0");
    // Read once here, so that a damaged count is repaired before any label shows it.
    ShowKeyCount();
}

std::int32_t ChestKeyManager::keyCount() const {
    // A count out of range is put back to the nearest count a player can hold; one that does not
    // read as a number at all gives no keys.
    const std::optional<std::int32_t> saved = SafePlayerPrefs::GetInt(_key);
    const std::int32_t repaired = saved && *saved > _maxKeyCount ? _maxKeyCount : 0;
    return SafePlayerPrefs::GetIntRepairing(_key, repaired, 0, _maxKeyCount);
}

void ChestKeyManager::AddKey() {
    const std::int32_t count = keyCount();
    if (count < _maxKeyCount) SetKeyCount(count + 1);
}

bool ChestKeyManager::RemoveKey() {
    const std::int32_t count = keyCount();
    if (count >= 2) {
        SetKeyCount(count - 1);
        return false;
    }
    SetKeyCount(0);
    return true;
}

void ChestKeyManager::FullKey() { SetKeyCount(_maxKeyCount); }

void ChestKeyManager::SetKeyCount(std::int32_t count) {
    SafePlayerPrefs::SetString(_key, std::to_string(count));
    ShowKeyCount();
}

void ChestKeyManager::ShowKeyCount() {
    const std::string shown = std::to_string(keyCount());
    for (Text* label : keyTexts)
        if (label) label->SetText(shown);
}
