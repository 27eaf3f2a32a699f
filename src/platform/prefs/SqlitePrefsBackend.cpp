#include "platform/prefs/SqlitePrefsBackend.h"

#include "platform/scene/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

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
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        SetError(error, "cannot open the save file \"" + path + "\": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(db, path));
    if (!backend->Prepare(error)) return nullptr;
    return backend;
}

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    Commit();
    for (sqlite3_stmt* statement : {_select, _exists, _upsert, _keys, _begin, _commit}) sqlite3_finalize(statement);
    sqlite3_close(_db);
}

bool SqlitePrefsBackend::Prepare(std::string* error) {
    const auto fail = [&](const std::string& reason) {
        SetError(error, "cannot use the save file \"" + _path + "\": " + reason);
        return false;
    };
    // Another copy of the game on the same folder holds the write lock only for one frame's commit.
    sqlite3_busy_timeout(_db, 2000);

    // Write-ahead logging: a commit appends to the log and a crash mid-write leaves the file as the
    // last commit left it. FULL syncs the log at each commit, so even a power cut keeps every frame
    // that was committed; frames write only when the player's progress changes, so the cost is rare.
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
    if (sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(_db));
    }
    if (sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(_db));
    }
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&_select, "SELECT value FROM prefs WHERE key = ?1"},
        {&_exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_upsert,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&_keys, "SELECT key FROM prefs ORDER BY key"},
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(_db));
        }
    }
    return true;
}

bool SqlitePrefsBackend::HasKey(const std::string& key) {
    StatementUse use(_exists);
    use.Bind(1, key);
    return use.Step() == SQLITE_ROW;
}

std::string SqlitePrefsBackend::GetString(const std::string& key) {
    StatementUse use(_select);
    use.Bind(1, key);
    const int result = use.Step();
    if (result == SQLITE_ROW) return use.ColumnText(0);
    if (result != SQLITE_DONE) Log::Error("could not read the save file: {}", sqlite3_errmsg(_db));
    return std::string();
}

void SqlitePrefsBackend::SetString(const std::string& key, const std::string& value) {
    // The first write of a frame opens the frame's transaction; Commit closes it.
    if (sqlite3_get_autocommit(_db) != 0) {
        StatementUse begin(_begin);
        if (begin.Step() != SQLITE_DONE) Log::Error("could not start saving this frame: {}", sqlite3_errmsg(_db));
    }
    StatementUse use(_upsert);
    use.Bind(1, key);
    use.Bind(2, value);
    if (use.Step() != SQLITE_DONE) Log::Error("could not save an entry: {}", sqlite3_errmsg(_db));
}

std::vector<std::string> SqlitePrefsBackend::Keys() {
    std::vector<std::string> keys;
    StatementUse use(_keys);
    int result = SQLITE_ROW;
    while ((result = use.Step()) == SQLITE_ROW) keys.push_back(use.ColumnText(0));
    if (result != SQLITE_DONE) Log::Error("could not list the save file: {}", sqlite3_errmsg(_db));
    return keys;
}

void SqlitePrefsBackend::Commit() {
    if (sqlite3_get_autocommit(_db) != 0) return;
    StatementUse use(_commit);
    // A failed commit keeps the transaction open, so the next frame's commit tries again.
    if (use.Step() != SQLITE_DONE) Log::Error("could not save this frame: {}", sqlite3_errmsg(_db));
}

const std::string& SqlitePrefsBackend::Path() const { return _path; }
