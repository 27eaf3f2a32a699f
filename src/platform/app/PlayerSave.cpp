/*
 * Opens the save in a fixed order: folder, lock, store, and only then gives the store to
 * PlayerPrefs; the destructor undoes this in reverse. A failing step releases what the earlier
 * ones took. Close commits and reports, but store and lock stay held until destruction.
 */
#include "platform/app/PlayerSave.h"

#include "platform/app/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::unique_ptr<PlayerSave> PlayerSave::Open(const std::string& folder, std::string& error) {
    if (auto problem = DataFolder::Prepare(folder)) {
        error = *problem;
        return nullptr;
    }
    const std::string lockPath = (std::filesystem::path(folder) / kLockFileName).string();
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) {
        error = "cannot use the data folder \"" + folder + "\": " + std::strerror(errno);
        return nullptr;
    }
    // Non-blocking, so a second copy is refused at once instead of waiting. The lock lasts as long
    // as the descriptor stays open; a lock file left on disk means nothing by itself.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may overwrite errno.
        const int reason = errno;
        ::close(lock);
        error = reason == EWOULDBLOCK ? "another copy of the game is already playing on the data folder \"" + folder +
                                            "\"; close it first, or give this one its own --data-dir"
                                      : "cannot hold the data folder \"" + folder + "\": " + std::strerror(reason);
        return nullptr;
    }
    auto store = SqlitePrefsBackend::Open(folder, &error);
    if (!store) {
        ::close(lock);
        return nullptr;
    }
    PlayerPrefs::SetBackend(store.get());
    return std::unique_ptr<PlayerSave>(new PlayerSave(lock, std::move(store)));
}

PlayerSave::PlayerSave(int lock, std::unique_ptr<SqlitePrefsBackend> store) : _lock(lock), _store(std::move(store)) {}

PlayerSave::~PlayerSave() {
    // PlayerPrefs was given a bare pointer, so it is cleared before the store goes, unless another
    // backend has replaced it.
    if (PlayerPrefs::Backend() == _store.get()) PlayerPrefs::SetBackend(nullptr);
    _store.reset();
    ::close(_lock);
}

bool PlayerSave::Close(std::string& message) {
    if (_store->CommitBeforeExit()) return true;
    message = "progress could not be saved: " + std::to_string(_store->PendingCount()) +
              " saved entries could not be written to \"" + _store->Path() + "\" (" + _store->LastFailure() + ")";
    return false;
}

SqlitePrefsBackend& PlayerSave::store() { return *_store; }
