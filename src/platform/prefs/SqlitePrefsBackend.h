#pragma once
#include "platform/prefs/PrefsBackend.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The save file of the desktop game: prefs.sqlite3 in the data folder. The writes of one frame form
// one transaction that Commit (end of frame) or the destructor (exit) makes lasting, so a crash or a
// power cut loses at most the frame in progress and never leaves a half-written board or wallet.
class SqlitePrefsBackend : public PrefsBackend {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Creates the folder and the file as needed. Nothing, with the reason in *error (when given),
    // when the folder or the file cannot be made, opened or read as a save file.
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::string& folder, std::string* error);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // Reads see the writes of the frame in progress.
    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::vector<std::string> Keys() override;
    void Commit() override;

    const std::string& Path() const;

private:
    SqlitePrefsBackend(sqlite3* db, std::string path);
    bool Prepare(std::string* error);

    sqlite3* _db;
    std::string _path;
    // Prepared once for the life of the file; values are always bound, never spliced into SQL.
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _keys = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
};
