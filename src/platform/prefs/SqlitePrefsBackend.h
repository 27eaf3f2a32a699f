#pragma once
#include "platform/prefs/PrefsBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The save file of the desktop game: prefs.sqlite3 in the data folder. Every entry is kept in memory
// too, so reads never wait on the disk and always see every write. The writes that have not reached
// the file yet form one transaction at the end of each frame; a commit that fails (a full disk, a
// file another program holds, a damaged page) keeps them waiting for the next frame, so progress is
// never dropped and a crash or a power cut never leaves a half-written board or wallet.
class SqlitePrefsBackend : public PrefsBackend {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    // The longest a frame's commit waits for another program that holds the file.
    static constexpr int kFrameWaitMs = 4;
    // How long opening, and the last commit before exit, wait for it.
    static constexpr int kPatientWaitMs = 1500;

    // Creates the folder and the file as needed. A file that is damaged is moved aside, as it was,
    // to prefs.sqlite3.damaged-YYYYMMDD-HHMMSS, and the entries that can still be read go into a new
    // one; a log found without its file is moved aside likewise. Nothing, with the reason in *error
    // (when given), when the folder or the file cannot be made, opened or read.
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::string& folder, std::string* error);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::vector<std::string> Keys() override;
    bool Commit() override;
    bool Unsaved() const override;
    bool Recovered() const override;

    // The last try before the game ends: waits longer for a busy file than a frame may. False when
    // some writes still cannot land.
    bool CommitBeforeExit();
    // How many writes wait for the disk, and why the last try failed.
    std::size_t PendingCount() const;
    const std::string& LastFailure() const;

    const std::string& Path() const;
    // Where the damaged file was moved when the store opened; empty when it was sound.
    const std::string& DamagedCopy() const;

private:
    SqlitePrefsBackend(sqlite3* db, std::string path);
    bool Prepare(bool fresh, std::string* error);
    bool Load(std::string* error);
    bool TryCommit();

    sqlite3* _db;
    std::string _path;
    std::string _damagedCopy;
    // Every entry as the game last wrote it, and those among them the file does not hold yet.
    std::map<std::string, std::string> _entries;
    std::map<std::string, std::string> _pending;
    std::string _lastFailure;
    bool _failing = false;
    // Prepared once for the life of the file; values are always bound, never spliced into SQL.
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
};
