#pragma once
#include <memory>
#include <string>

class SqlitePrefsBackend;

// The player's save for one run of the game: the data folder held against a second copy of the game,
// and its save file serving as the run's store. The hold on the folder is a lock that the system
// lets go of when the game ends in any way, a crash or a kill included.
class PlayerSave {
public:
    static constexpr const char* kLockFileName = "warmerge.lock";

    // Prepares the folder, takes it and opens its save file as the store of PlayerPrefs. Nothing,
    // with the reason in error, when the folder cannot be used, another copy of the game plays on
    // it, or the save file cannot be opened.
    static std::unique_ptr<PlayerSave> Open(const std::string& folder, std::string& error);
    // Lets go of the store and of the folder.
    ~PlayerSave();
    PlayerSave(const PlayerSave&) = delete;
    PlayerSave& operator=(const PlayerSave&) = delete;

    // The last try to land every write before the game ends. False, with what was lost in message,
    // when some cannot land.
    bool Close(std::string& message);
    SqlitePrefsBackend& store();

private:
    PlayerSave(int lock, std::unique_ptr<SqlitePrefsBackend> store);

    int _lock;
    std::unique_ptr<SqlitePrefsBackend> _store;
};
