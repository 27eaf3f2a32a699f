#pragma once
#include <string>
#include <vector>

// The raw key/value store that keeps the player's progress between runs. It knows nothing of
// ciphers: the game writes only enciphered keys and values into it, through the protected store.
class PrefsBackend {
public:
    virtual ~PrefsBackend();

    virtual bool HasKey(const std::string& key) = 0;
    // The empty text when there is no entry under the key.
    virtual std::string GetString(const std::string& key) = 0;
    // Replaces any earlier value.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Every stored key, in ascending byte order.
    virtual std::vector<std::string> Keys() = 0;
    // Called at the end of each frame: what the frame wrote becomes lasting.
    virtual void Commit() = 0;
};
