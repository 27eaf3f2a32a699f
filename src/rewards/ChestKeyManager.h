#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class Text;

// The player's chest keys: one for every won level, three at most, spent one per chance chest.
// The count is kept only in the save store under "ChestKey" and shown on every key label.
class ChestKeyManager : public Component {
public:
    static constexpr std::int32_t kMaxKeyCount = 3;
    static constexpr const char* kKey = "ChestKey";

    void Awake() override;

    // The saved count, 0 to 3. A damaged entry is put right with one warning: unreadable as a
    // number → 0, below 0 → 0, above 3 → 3.
    std::int32_t keyCount() const;
    std::int32_t maxKeyCount() const { return _maxKeyCount; }

    // One more key, unless the player already holds three.
    void AddKey();
    // Spends a key; true when it was the last one.
    bool RemoveKey();
    // Three keys, as a refill gives.
    void FullKey();

    // Scene design: every label that shows the key count.
    std::vector<Text*> keyTexts;

private:
    void SetKeyCount(std::int32_t count);
    void ShowKeyCount();

    const std::string _key = kKey;
    const std::int32_t _maxKeyCount = kMaxKeyCount;
};
