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
    // Replaces any earlier value; every read sees it at once, whether or not it has reached the disk.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Every stored key, in ascending byte order.
    virtual std::vector<std::string> Keys() = 0;
    // Called at the end of each frame: what this frame and any earlier one wrote becomes lasting.
    // False while some writes could not land; they wait for the next call.
    virtual bool Commit() = 0;
    // Whether the last commit could not land some writes, which wait for the next one.
    virtual bool Unsaved() const;
    // Whether the store found its file damaged when it opened and carried what it could into a new one.
    virtual bool Recovered() const;
};
