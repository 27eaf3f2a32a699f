#include "platform/prefs/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/scene/Log.h"

namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// Leaves a statement ready for its next use however the current one ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(_statement); }
    std::string ColumnText(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                               : std::string();
    }

private:
    sqlite3_stmt* _statement;
};

bool IsDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What a look at the save file found, made through a connection that only reads, so that a file
// refused or moved aside is exactly as the player's last run left it.
struct FileCheck {
    bool usable = true;
    bool damaged = false;
    std::string reason;
    // Every entry that could be read, even from a damaged file.
    std::map<std::string, std::string> rows;
};

class ReadOnlyFile {
public:
    ReadOnlyFile(const std::string& path) {
        _result = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (_db) sqlite3_busy_timeout(_db, SqlitePrefsBackend::kPatientWaitMs);
    }
    ~ReadOnlyFile() { sqlite3_close(_db); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int openResult() const { return _result; }
    std::string message() const { return _db ? sqlite3_errmsg(_db) : "out of memory"; }

    // Runs a query, handing each row's texts to onRow; the result of the last step.
    template <class OnRow>
    int Each(const char* sql, const std::vector<std::string>& binds, OnRow onRow) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        if (result != SQLITE_OK) return result;
        {
            StatementUse use(statement);
            for (std::size_t i = 0; i < binds.size(); ++i) use.Bind(static_cast<int>(i + 1), binds[i]);
            while ((result = use.Step()) == SQLITE_ROW) onRow(use);
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* _db = nullptr;
    int _result = SQLITE_OK;
};

FileCheck CheckFile(const std::string& path) {
    FileCheck check;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0) return check;
    ReadOnlyFile file(path);
    const auto verdict = [&](int result) {
        if (result == SQLITE_DONE || result == SQLITE_OK) return true;
        if (IsDamage(result)) {
            check.damaged = true;
        } else if (check.usable && !check.damaged) {
            check.usable = false;
        }
        if (check.reason.empty()) check.reason = file.message();
        return false;
    };
    if (!verdict(file.openResult())) return check;
    bool hasTable = false;
    if (!verdict(file.Each("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", {},
                           [&](StatementUse&) { hasTable = true; })))
        return check;
    if (hasTable) {
        const auto keep = [&](StatementUse& row) { check.rows.emplace(row.ColumnText(0), row.ColumnText(1)); };
        if (!verdict(file.Each("SELECT key, value FROM prefs", {}, keep)) && check.damaged) {
            // The rows behind a damaged page of the table may still be found through the key index.
            std::vector<std::string> keys;
            file.Each("SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key", {},
                      [&](StatementUse& row) { keys.push_back(row.ColumnText(0)); });
            for (const std::string& key : keys)
                if (!check.rows.contains(key)) file.Each("SELECT key, value FROM prefs WHERE key = ?1", {key}, keep);
        }
    }
    if (check.usable && !check.damaged) {
        std::string answer;
        const int result =
            file.Each("PRAGMA quick_check(1)", {}, [&](StatementUse& row) { answer = row.ColumnText(0); });
        if (verdict(result) && answer != "ok") {
            check.damaged = true;
            check.reason = answer;
        }
    }
    return check;
}

// prefs.sqlite3.damaged-YYYYMMDD-HHMMSS beside the file, never the name of a file already there.
std::string DamagedName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::error_code ec;
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name, ec) || std::filesystem::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its write-ahead log aside, byte for byte: the log holds frames of the same
// save, and left behind it would be taken for the new file's.
bool MoveAside(const std::string& path, const std::string& to, std::string& reason) {
    std::error_code ec;
    std::filesystem::rename(path, to, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    for (const char* part : {"-wal", "-shm"}) {
        if (std::filesystem::exists(path + part, ec)) std::filesystem::rename(path + part, to + part, ec);
    }
    return true;
}

}  // namespace

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::string& folder, std::string* error) {
    if (folder.empty()) {
        SetError(error, "no data folder was given for the save file");
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        SetError(error, "cannot create the data folder \"" + folder +
                            "\": " + (ec ? ec.message() : std::string("a file of that name is in the way")));
        return nullptr;
    }
    const std::string path = (std::filesystem::path(folder) / kFileName).string();

    // Nothing in the file changes before it is known to be sound.
    FileCheck check = CheckFile(path);
    if (!check.usable && !check.damaged) {
        SetError(error, "cannot use the save file \"" + path + "\": " + check.reason);
        return nullptr;
    }
    std::string damagedCopy;
    if (check.damaged) {
        damagedCopy = DamagedName(path);
        std::string reason;
        if (!MoveAside(path, damagedCopy, reason)) {
            SetError(error, "the save file \"" + path + "\" is damaged (" + check.reason +
                                ") and cannot be moved aside: " + reason);
            return nullptr;
        }
    }

    const bool fresh = !std::filesystem::exists(path, ec);
    // A log without its file (the file deleted by hand to start afresh, say) belongs to a save that
    // is gone: read into a new file, it would bring back pages of the old one. It is moved aside as
    // it is, as a damaged file is, and the new save begins empty.
    if (fresh && std::filesystem::exists(path + "-wal", ec)) {
        const std::string aside = DamagedName(path) + "-wal";
        std::filesystem::rename(path + "-wal", aside, ec);
        if (ec) {
            SetError(error, "the save file \"" + path +
                                "\" is missing, and the log of the save it was cannot be moved "
                                "aside: " +
                                ec.message());
            return nullptr;
        }
        std::filesystem::remove(path + "-shm", ec);
        Log::Warn("the save file was missing beside its log: the log was moved aside to \"{}\" and a new save begins",
                  aside);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        SetError(error, "cannot open the save file \"" + path + "\": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(db, path));
    if (!backend->Prepare(fresh, error) || !backend->Load(error)) return nullptr;
    if (check.damaged) {
        backend->_damagedCopy = damagedCopy;
        for (auto& [key, value] : check.rows) backend->SetString(key, value);
        backend->Commit();
        Log::Warn(
            "the save file was damaged ({}): it was moved aside to \"{}\", and the {} saved entries that could "
            "still be read were carried into a new one",
            check.reason, damagedCopy, check.rows.size());
    }
    return backend;
}

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    TryCommit();
    for (sqlite3_stmt* statement : {_upsert, _begin, _commit, _rollback}) sqlite3_finalize(statement);
    sqlite3_close(_db);
}

bool SqlitePrefsBackend::Prepare(bool fresh, std::string* error) {
    const auto fail = [&](const std::string& reason) {
        SetError(error, "cannot use the save file \"" + _path + "\": " + reason);
        return false;
    };
    sqlite3_busy_timeout(_db, kPatientWaitMs);

    // A save file made just now holds nothing yet: its switch to write-ahead logging and its table
    // are written without waiting for the disk (a crash then leaves at worst a damaged empty file,
    // which the next start moves aside), and only the commits of the game's entries wait for it.
    if (fresh && sqlite3_exec(_db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(_db));
    }
    // Write-ahead logging: a commit appends to the log, and a crash mid-write leaves the file as the
    // last commit left it.
    sqlite3_stmt* journal = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(_db));
    }
    std::string mode;
    std::string reason;
    {
        StatementUse use(journal);
        if (use.Step() == SQLITE_ROW) {
            mode = use.ColumnText(0);
        } else {
            reason = sqlite3_errmsg(_db);
        }
    }
    sqlite3_finalize(journal);
    if (!reason.empty()) return fail(reason);
    if (mode != "wal") return fail("its journal cannot be switched to write-ahead logging");
    if (sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(_db));
    }
    // A frame's commit is written to the log without waiting for the disk: once written, it survives
    // the game being killed or crashing, since the system holds it; a power cut or a crash of the
    // whole system may lose the frames of the last seconds, never tear the save, as every frame in
    // the log carries a checksum and the file itself changes only after the log was synced. The log
    // is folded back into the file when it has grown (about 4 MB, hundreds of board changes), not
    // at every exit: the game ends without waiting for the disk, and the file and its log together
    // are the save.
    if (sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(_db));
    }
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&_upsert,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(_db));
        }
    }
    // Another program holding the file must never hold up a frame: a busy commit is tried again
    // at the next frame instead.
    sqlite3_busy_timeout(_db, kFrameWaitMs);
    return true;
}

bool SqlitePrefsBackend::Load(std::string* error) {
    sqlite3_stmt* all = nullptr;
    int result = sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &all, nullptr);
    if (result == SQLITE_OK) {
        StatementUse use(all);
        while ((result = use.Step()) == SQLITE_ROW) _entries[use.ColumnText(0)] = use.ColumnText(1);
    }
    sqlite3_finalize(all);
    if (result == SQLITE_DONE) return true;
    SetError(error, "cannot read the save file \"" + _path + "\": " + sqlite3_errmsg(_db));
    return false;
}

bool SqlitePrefsBackend::HasKey(const std::string& key) { return _entries.contains(key); }

std::string SqlitePrefsBackend::GetString(const std::string& key) {
    const auto found = _entries.find(key);
    return found == _entries.end() ? std::string() : found->second;
}

void SqlitePrefsBackend::SetString(const std::string& key, const std::string& value) {
    const auto found = _entries.find(key);
    if (found != _entries.end() && found->second == value) return;
    _entries[key] = value;
    _pending[key] = value;
}

std::vector<std::string> SqlitePrefsBackend::Keys() {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
}

bool SqlitePrefsBackend::TryCommit() {
    if (_pending.empty()) return true;
    const auto fail = [&] {
        _lastFailure = sqlite3_errmsg(_db);
        if (sqlite3_get_autocommit(_db) == 0) StatementUse(_rollback).Step();
        return false;
    };
    if (StatementUse(_begin).Step() != SQLITE_DONE) return fail();
    for (const auto& [key, value] : _pending) {
        StatementUse use(_upsert);
        use.Bind(1, key);
        use.Bind(2, value);
        if (use.Step() != SQLITE_DONE) return fail();
    }
    if (StatementUse(_commit).Step() != SQLITE_DONE) return fail();
    _pending.clear();
    return true;
}

bool SqlitePrefsBackend::Commit() {
    const bool landed = TryCommit();
    if (!landed && !_failing) {
        Log::Error("progress cannot be saved right now ({}); the game keeps it and tries again every frame",
                   _lastFailure);
    } else if (landed && _failing) {
        Log::Info("progress is saved again");
    }
    _failing = !landed;
    return landed;
}

bool SqlitePrefsBackend::CommitBeforeExit() {
    sqlite3_busy_timeout(_db, kPatientWaitMs);
    const bool landed = Commit();
    sqlite3_busy_timeout(_db, kFrameWaitMs);
    return landed;
}

bool SqlitePrefsBackend::Unsaved() const { return _failing; }

bool SqlitePrefsBackend::Recovered() const { return !_damagedCopy.empty(); }

std::size_t SqlitePrefsBackend::PendingCount() const { return _pending.size(); }

const std::string& SqlitePrefsBackend::LastFailure() const { return _lastFailure; }

const std::string& SqlitePrefsBackend::Path() const { return _path; }

const std::string& SqlitePrefsBackend::DamagedCopy() const { return _damagedCopy; }
