#pragma once
#include "platform/prefs/PrefsBackend.h"

#include <string>
#include <vector>

// The game's way to the raw preferences store of the current run. The run chooses the backend (the
// save file, or memory for runs that leave no trace); with none set, reads give nothing and writes
// are dropped.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Does not take ownership; the caller keeps the backend alive while it is set.
    static void SetBackend(PrefsBackend* backend);
    static PrefsBackend* Backend();

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static std::vector<std::string> Keys();
    // False while some writes of this frame or an earlier one could not land.
    static bool Commit();
    // Whether the last commit could not land some writes, which wait for the next one.
    static bool Unsaved();
    // Whether the save file was found damaged at start and what could be read was carried over.
    static bool Recovered();

private:
    static inline PrefsBackend* _backend = nullptr;
};
