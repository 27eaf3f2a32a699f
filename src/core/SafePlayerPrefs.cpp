#include "core/SafePlayerPrefs.h"

#include "BuildSettings.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/TripleDes.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace {
// The stored form of a text never changes (the cipher is deterministic under the build's one key),
// and the game reads and writes the same few dozen keys and small values again and again (the main
// level number each time it is asked for, the whole board after every drop): each direction keeps
// the texts it has worked out. Only successes are kept. Values change from fight to fight (coins,
// boards), so what is kept is bounded by the memory it takes: the texts of a few dozen fights,
// forgotten together when they outgrow it, never a record of every value a long run has written.
class Remembered {
public:
    static constexpr std::size_t kMaxBytes = 32 * 1024;

    template <class Work>
    std::optional<std::string> Get(const std::string& input, Work work) {
        if (const auto found = _texts.find(input); found != _texts.end()) return found->second;
        std::optional<std::string> result = work(input);
        if (result) {
            const std::size_t bytes = Cost(input, *result);
            if (_bytes + bytes > kMaxBytes) {
                _texts.clear();
                _bytes = 0;
            }
            if (bytes <= kMaxBytes) {
                _texts.emplace(input, *result);
                _bytes += bytes;
            }
        }
        return result;
    }

private:
    // An entry's texts and what the map spends on it (its node, its hash and its bucket): short
    // texts such as a coin count cost the map more than their own bytes.
    static std::size_t Cost(const std::string& input, const std::string& result) {
        return input.size() + result.size() + sizeof(std::pair<const std::string, std::string>) + 3 * sizeof(void*);
    }

    std::unordered_map<std::string, std::string> _texts;
    std::size_t _bytes = 0;  // the cost of the entries kept
};
}  // namespace

bool SafePlayerPrefs::HasKey(const std::string& key) {
    const auto storedKey = Encrypt(key);
    return storedKey && PlayerPrefs::HasKey(*storedKey);
}

void SafePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    const auto storedKey = Encrypt(key);
    const auto storedValue = Encrypt(value);
    if (!storedKey || !storedValue) {
        Log::Error("saved entry \"{}\" could not be enciphered; it was not written", key);
        return;
    }
    PlayerPrefs::SetString(*storedKey, *storedValue);
}

std::optional<std::string> SafePlayerPrefs::GetString(const std::string& key) {
    const auto storedKey = Encrypt(key);
    if (!storedKey) return std::nullopt;
    return Decrypt(PlayerPrefs::GetString(*storedKey));
}

std::optional<std::int32_t> SafePlayerPrefs::GetInt(const std::string& key) {
    const auto text = GetString(key);
    if (!text || text->empty()) return std::nullopt;
    // from_chars takes an optional '-' and digits only: no '+', spaces or other bases.
    std::int32_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::int32_t SafePlayerPrefs::GetIntRepairing(const std::string& key, std::int32_t defaultValue, std::int32_t minValue,
                                              std::int32_t maxValue) {
    const auto value = GetInt(key);
    if (value && *value >= minValue && *value <= maxValue) return *value;
    Repair(key, std::to_string(defaultValue), HasKey(key) ? "was damaged" : "was missing");
    return defaultValue;
}

std::int32_t SafePlayerPrefs::GetIntClamping(const std::string& key, std::int32_t defaultValue, std::int32_t minValue,
                                             std::int32_t maxValue) {
    const auto value = GetInt(key);
    if (value && *value >= minValue && *value <= maxValue) return *value;
    const std::int32_t repaired = !value ? defaultValue : std::clamp(*value, minValue, maxValue);
    Repair(key, std::to_string(repaired), HasKey(key) ? "was damaged" : "was missing");
    return repaired;
}

std::optional<std::string> SafePlayerPrefs::GetStringRepairing(const std::string& key,
                                                               const std::string& defaultValue) {
    if (!Encrypt(key)) return std::nullopt;
    if (HasKey(key)) {
        if (auto value = GetString(key)) return value;
        Repair(key, defaultValue, "was damaged");
    } else {
        Repair(key, defaultValue, "was missing");
    }
    return defaultValue;
}

bool SafePlayerPrefs::GetFlagRepairing(const std::string& key, bool defaultValue) {
    const std::string fallback = defaultValue ? "1" : "0";
    const auto value = GetStringRepairing(key, fallback);
    if (value == "1" || value == "0") return *value == "1";
    if (value) Repair(key, fallback, "was damaged");
    return defaultValue;
}

std::string SafePlayerPrefs::StoredKey(const std::string& key) { return Encrypt(key).value_or(std::string()); }

std::vector<std::pair<std::string, std::string>> SafePlayerPrefs::Entries() {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& storedKey : PlayerPrefs::Keys()) {
        const auto key = Decrypt(storedKey);
        if (!key) {
            Log::Warn("a saved entry under the stored key \"{}\" does not decipher; left out", storedKey);
            continue;
        }
        const auto value = Decrypt(PlayerPrefs::GetString(storedKey));
        if (!value) {
            Log::Warn("saved entry \"{}\" does not decipher; left out", *key);
            continue;
        }
        entries.emplace_back(*key, *value);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::optional<std::string> SafePlayerPrefs::Encrypt(const std::string& input) {
    static Remembered stored;
    return stored.Get(input, [](const std::string& plain) -> std::optional<std::string> {
        const auto key = DerivedKey();
        if (!key) return std::nullopt;
        const auto cipher = TripleDes::Encrypt(*key, plain);
        if (!cipher) return std::nullopt;
        return Base64::Encode(*cipher);
    });
}

std::optional<std::string> SafePlayerPrefs::Decrypt(const std::string& input) {
    // The store reads a missing entry as the empty text, and that stays the empty text.
    if (input.empty()) return std::string();
    static Remembered plain;
    return plain.Get(input, [](const std::string& text) -> std::optional<std::string> {
        const auto cipher = Base64::Decode(text);
        if (!cipher) return std::nullopt;
        const auto key = DerivedKey();
        if (!key) return std::nullopt;
        return TripleDes::Decrypt(*key, *cipher);
    });
}

std::optional<std::string> SafePlayerPrefs::DerivedKey() {
    // The pass phrase is the build's, so its key is worked out once for the run.
    static const std::optional<std::string> key = Md5::Digest(BuildSettings::kPrefsPassPhrase);
    return key;
}

void SafePlayerPrefs::Repair(const std::string& key, const std::string& defaultValue, const char* what) {
    SetString(key, defaultValue);
    Log::Warn("saved entry \"{}\" {}; repaired to \"{}\"", key, what, defaultValue);
}
