#pragma once
#include <sqlite3.h>

#include <string>

// The game ends without folding its save's write-ahead log back into the file: the file and its log
// together are the save. A long session folds it as it grows, and so does any other program that
// opens the save and closes it last. Tests of damage to the file fold it first, so that the damage
// meets the game's entries rather than a file whose pages the log still holds.
inline bool FoldSaveLog(const std::string& saveFile) {
    sqlite3* db = nullptr;
    const bool folded = sqlite3_open_v2(saveFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return folded;
}
