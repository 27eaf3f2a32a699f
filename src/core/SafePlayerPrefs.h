#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The protected save store: every entry of the player's progress is kept with its key and its value
// enciphered, so that no entry is stored as plain text. The stored form must never change, or saves
// already on players' devices would stop reading. A stored value that does not decipher (edited by
// hand, or written under another pass phrase) is reported to the caller as nothing; the repairing
// reads put the owner's default back so that the game carries on.
class SafePlayerPrefs {
public:
    SafePlayerPrefs() = delete;

    static bool HasKey(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    // The empty text for an entry that was never written; nothing for one that does not decipher.
    static std::optional<std::string> GetString(const std::string& key);

    // A saved number: optional '-', then decimal digits only, within 32 bits. Nothing when absent,
    // not such a number, or undecipherable.
    static std::optional<std::int32_t> GetInt(const std::string& key);
    // The saved number when it reads and lies in [minValue, maxValue]; otherwise writes defaultValue
    // back, logs one warning naming the entry, and returns defaultValue.
    static std::int32_t GetIntRepairing(const std::string& key, std::int32_t defaultValue, std::int32_t minValue,
                                        std::int32_t maxValue);
    // A saved step or count that runs from minValue to maxValue: the saved number when it lies
    // there; the nearer bound when it lies outside; defaultValue when it does not read. What it
    // returns instead of the saved text is written back with one warning naming the entry.
    static std::int32_t GetIntClamping(const std::string& key, std::int32_t defaultValue, std::int32_t minValue,
                                       std::int32_t maxValue);
    // The saved text when it is present and deciphers; otherwise writes defaultValue back, logs one
    // warning naming the entry, and returns defaultValue. Nothing only when the store cannot encipher
    // at all.
    static std::optional<std::string> GetStringRepairing(const std::string& key, const std::string& defaultValue);

    // A saved flag, "1" (true) or "0" (false); any other text, an undecipherable or a missing entry
    // is repaired to defaultValue with one warning naming the entry.
    static bool GetFlagRepairing(const std::string& key, bool defaultValue);

    // The enciphered key under which the store keeps a plain key (for tools and tests that damage or
    // inspect an entry as the file holds it); the empty text when the store cannot encipher.
    static std::string StoredKey(const std::string& key);

    // Every entry that deciphers, as (plain key, plain value) sorted by key, for the state dump and
    // the tools; each entry that does not is left out with one warning.
    static std::vector<std::pair<std::string, std::string>> Entries();

private:
    static std::optional<std::string> Encrypt(const std::string& input);
    static std::optional<std::string> Decrypt(const std::string& input);
    // The cipher key, made from the pass phrase once a run.
    static std::optional<std::string> DerivedKey();
    static void Repair(const std::string& key, const std::string& defaultValue, const char* what);
};
