#pragma once
#include "platform/prefs/PrefsBackend.h"

#include <map>

// A store that lives only as long as the object: for unit tests and for the headless runs that must
// leave no trace in the player's save (the fight simulator, the level report).
class MemoryPrefsBackend : public PrefsBackend {
public:
    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::vector<std::string> Keys() override;
    bool Commit() override;

private:
    std::map<std::string, std::string> _entries;
};
