/*
 * Checks a key-value save store at three levels: a contract run against an in-memory and an SQLite
 * backend, the SQLite file's own behaviour, and the static front that forwards to whichever
 * backend is set. The SQLite tests share a fixture that gives each one a fresh folder and a
 * separate read-only connection, so that what the store answers can be compared with what has
 * reached the database. Most of them write, commit or leave writes pending, then let the store
 * close, a child process die or bytes be overwritten, and reopen to see what survived.
 */
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "support/SaveLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fresh folder under /tmp for one test's save file, removed afterwards.
class PrefsTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "warmerge-prefs-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer, and the
        // same string holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(_dir, ec);
    }

    // A failed open is recorded with its message but still returns null, because EXPECT does not
    // stop the test; tests that must not go on assert on the result themselves.
    std::unique_ptr<SqlitePrefsBackend> OpenStore() {
        std::string error;
        auto store = SqlitePrefsBackend::Open(_dir, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // Runs one query on the file through a connection of its own, as another program would see it.
    std::vector<std::string> Query(const std::string& sql) {
        sqlite3* db = nullptr;
        std::vector<std::string> rows;
        // Read-only mode never creates the file, so a missing database fails here instead of
        // looking like an empty one.
        EXPECT_EQ(sqlite3_open_v2((_dir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // sqlite3_exec takes a plain function pointer, so the lambda captures nothing and gets the
        // row list through the void pointer. It runs once per row and joins the columns with '|',
        // as in "Coin|100".
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int columns, char** values, char**) {
                std::string row;
                for (int i = 0; i < columns; ++i) {
                    if (i > 0) row += '|';
                    // SQL NULL arrives as a null pointer, which must not be appended to a string;
                    // the default column of table_info shows up this way.
                    row += values[i] != nullptr ? values[i] : "NULL";
                }
                static_cast<std::vector<std::string>*>(out)->push_back(row);
                // Anything but zero would make SQLite abort the query.
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(db);
        return rows;
    }

    std::string _dir;
};

// Both backends keep the same promises to the protected store above them.
class PrefsBackendContract : public PrefsTempDir, public ::testing::WithParamInterface<const char*> {
protected:
    std::unique_ptr<PrefsBackend> Make() {
        // The parameter is a C string, so it is wrapped to compare the text and not the pointers.
        if (std::string(GetParam()) == "memory") return std::make_unique<MemoryPrefsBackend>();
        return OpenStore();
    }
};

// A missing key reads as an empty string, so only HasKey tells it from a key stored blank. The
// last write to a key wins, and keys come back sorted, not in the order written.
TEST_P(PrefsBackendContract, StoresReplacesAndListsEntries) {
    auto store = Make();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("Coin"));
    EXPECT_EQ(store->GetString("Coin"), "");

    store->SetString("Coin", "100");
    store->SetString("Coin", "250");
    store->SetString("Blank", "");
    store->SetString("Name", "Größe ✓");
    store->Commit();

    EXPECT_TRUE(store->HasKey("Coin"));
    EXPECT_EQ(store->GetString("Coin"), "250");
    EXPECT_TRUE(store->HasKey("Blank"));
    EXPECT_EQ(store->GetString("Blank"), "");
    EXPECT_EQ(store->GetString("Name"), "Größe ✓");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Blank", "Coin", "Name"}));
}

INSTANTIATE_TEST_SUITE_P(PrefsBackends, PrefsBackendContract, ::testing::Values("memory", "sqlite"));

using PrefsSqliteStore = PrefsTempDir;

TEST_F(PrefsSqliteStore, KeepsEntriesAcrossReopenInTheDocumentedLayout) {
    {
        // The inner scope destroys the first store before the second opens, so the values read
        // below come from disk.
        auto store = OpenStore();
        store->SetString("Coin", "100");
        store->Commit();
        store->SetString("ChestKey", "2");  // left to the destructor, as at exit
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("Coin"), "100");
    EXPECT_EQ(store->GetString("ChestKey"), "2");
    // WAL mode is recorded in the database file, so a connection that never asked for it reports
    // it too.
    EXPECT_EQ(Query("PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
    // cid|name|type|notnull|default|pk
    EXPECT_EQ(Query("PRAGMA table_info(prefs)"),
              (std::vector<std::string>{"0|key|TEXT|1|NULL|1", "1|value|TEXT|1|NULL|0"}));
}

// Pending writes are visible through the store at once, while the second connection still reads
// 100 for Coin and no Sound until the commit.
TEST_F(PrefsSqliteStore, HoldsAFramesWritesUntilCommit) {
    auto store = OpenStore();
    store->SetString("Coin", "100");
    store->Commit();
    store->SetString("Coin", "150");
    store->SetString("Sound", "0");
    // The frame sees its own writes; the file does not yet.
    EXPECT_EQ(store->GetString("Coin"), "150");
    EXPECT_TRUE(store->HasKey("Sound"));
    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"), (std::vector<std::string>{"Coin|100"}));
    store->Commit();
    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"), (std::vector<std::string>{"Coin|150", "Sound|0"}));
}

// Each case forks a child that commits three frames, leaves a fourth pending and ends without
// running destructors, so the store gets no chance to flush at exit. The parent then reopens the
// file and expects exactly the three committed frames.
TEST_F(PrefsSqliteStore, AProcessDyingMidFrameKeepsEveryCommittedFrame) {
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"killed", [] { kill(getpid(), SIGKILL); }},
        {"exit without cleanup", [] { _exit(0); }},
    };
    for (const auto& [name, die] : ends) {
        SCOPED_TRACE(name);
        // Each ending starts without the previous one's save; opening the store creates the folder
        // again.
        std::filesystem::remove_all(_dir);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens the store directly and reports failure by exit code, since a test
            // failure recorded in its copy of the memory would never reach the parent.
            auto store = SqlitePrefsBackend::Open(_dir, nullptr);
            if (!store) _exit(3);
            for (int frame = 1; frame <= 3; ++frame) {
                store->SetString("Frame" + std::to_string(frame), "done");
                store->SetString("Coin", std::to_string(frame * 100));
                store->Commit();
            }
            store->SetString("Frame4", "done");
            store->SetString("Coin", "999");
            die();
            // Reached only if the chosen ending returns; the code 4 then fails the parent's check.
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by a signal has not exited in the WIFEXITED sense, so it passes here, as
        // does an exit code of 0.
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "child failed with " << WEXITSTATUS(status);

        EXPECT_EQ(Query("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // Frame 3 wrote 3 * 100; 999 would mean that the uncommitted fourth frame had leaked in.
        EXPECT_EQ(store->GetString("Coin"), "300");
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Coin", "Frame1", "Frame2", "Frame3"}));
    }
}

// Frames are committed to the log without waiting for the disk, and the game ends without folding
// the log back into the file: the log must still be folded back as it grows, so that it stays small
// over a long session and the file itself keeps up with the player's progress.
TEST_F(PrefsSqliteStore, ALongSessionsLogIsFoldedBackIntoTheFileAndStaysSmall) {
    constexpr int kFrames = 1500;
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (int frame = 1; frame <= kFrames; ++frame) {
            // A whole board's save, as after every drop, enciphered entries of save-like sizes.
            for (int tile = 0; tile < 15; ++tile)
                store->SetString("Tile" + std::to_string(tile) + std::string(20, 'k'),
                                 std::to_string(frame) + std::string(20, 'v'));
            ASSERT_TRUE(store->Commit()) << "frame " << frame;
        }
    }
    std::error_code ec;
    const auto log = std::filesystem::file_size(_dir + "/prefs.sqlite3-wal", ec);
    // A log that is absent counts as size 0, because file_size returns a huge value on error.
    EXPECT_LT(ec ? 0 : log, 6u * 1024 * 1024) << "the log grew with every frame";
    // The file alone, as a copy of it without its log would be, holds a frame of this session.
    std::filesystem::create_directory(_dir + "/copy");
    // The copy goes into a folder of its own so that SQLite finds no log beside it.
    std::filesystem::copy_file(_dir + "/prefs.sqlite3", _dir + "/copy/prefs.sqlite3");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((_dir + "/copy/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        // Values look like "1500vvv...", and the cast reads only the leading digits, so the
        // maximum is the newest frame the file holds.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT MAX(CAST(value AS INTEGER)) FROM prefs", -1, &statement, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        // With 1500 frames the file alone must have reached at least frame 501.
        EXPECT_GT(sqlite3_column_int(statement, 0), kFrames / 3);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    // And the file with its log is the whole save.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Tile0" + std::string(20, 'k')), std::to_string(kFrames) + std::string(20, 'v'));
    EXPECT_EQ(Query("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
}

TEST_F(PrefsSqliteStore, AFileDeletedToStartAfreshBeginsEmptyWhateverItsLogHeld) {
    {
        auto store = OpenStore();
        store->SetString("Coin", "500");
        store->Commit();
    }
    // Without a leftover log the rest of the test would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(_dir + "/prefs.sqlite3-wal")) << "the save's frames are in its log";
    std::filesystem::remove(_dir + "/prefs.sqlite3");
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->Keys().empty());
        store->SetString("Coin", "100");
        store->Commit();
    }
    // This third open must neither lose the new save nor set another log aside, as the count of
    // one below confirms.
    EXPECT_EQ(OpenStore()->GetString("Coin"), "100");
    int asideLogs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_dir))
        asideLogs += entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") ? 1 : 0;
    EXPECT_EQ(asideLogs, 1) << "the old log is kept aside, not lost";
}

// Covers a folder below a plain file, a plain file in the folder's place and an empty path; each
// must return null with a message containing the expected text.
TEST_F(PrefsSqliteStore, ReportsAnUnusableFolderOrFileClearly) {
    std::ofstream(_dir + "/plain-file") << "not a folder";
    const std::pair<std::string, std::string> cases[] = {
        {_dir + "/plain-file/warmerge", "cannot create the data folder \"" + _dir + "/plain-file/warmerge\""},
        {_dir + "/plain-file", "cannot create the data folder \"" + _dir + "/plain-file\""},
        {"", "no data folder"},
    };
    for (const auto& [folder, message] : cases) {
        std::string error;
        EXPECT_EQ(SqlitePrefsBackend::Open(folder, &error), nullptr) << folder;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    // The error pointer is optional.
    EXPECT_EQ(SqlitePrefsBackend::Open(_dir + "/plain-file", nullptr), nullptr);
}

TEST_F(PrefsSqliteStore, WritesABusyFileRefusesWaitAndLandTogetherLater) {
    auto store = OpenStore();
    store->SetString("Coin", "100");
    ASSERT_TRUE(store->Commit());

    sqlite3* other = nullptr;
    sqlite3_open((_dir + "/prefs.sqlite3").c_str(), &other);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, so the store's
    // commits are refused until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetString("Coin", "80");
    store->SetString("WarriorCount", "1");
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(store->Unsaved());
    store->SetString("Coin", "60");
    store->SetString("WarriorCount", "2");
    EXPECT_FALSE(store->Commit());
    // Pending entries are counted by key: four refused writes to two keys leave 2, each with its
    // latest value.
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_NE(store->LastFailure().find("locked"), std::string::npos) << store->LastFailure();
    // Reads never wait on the file and see every write.
    EXPECT_EQ(store->GetString("Coin"), "60");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Coin", "WarriorCount"}));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No new write is needed; the commit sends what was kept, so the file gets 60 and 2 and never
    // shows 80 and 1.
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->Unsaved());
    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Coin|60", "WarriorCount|2"}));
}

TEST_F(PrefsSqliteStore, ADamagedFileIsMovedAsideWholeAndItsReadableEntriesCarriedOver) {
    // Enough entries to fill many pages, so that one damaged page leaves the others readable.
    const auto valueOf = [](int i) { return std::to_string(i) + std::string(300, 'v'); };
    {
        auto store = OpenStore();
        // Starting at 1000 gives every key four digits, from Entry1000 to Entry1199.
        for (int i = 0; i < 200; ++i) store->SetString("Entry" + std::to_string(1000 + i), valueOf(i));
        ASSERT_TRUE(store->Commit());
    }
    const std::string path = _dir + "/prefs.sqlite3";
    // The entries must sit in the main file and not in its log, or overwriting the file's bytes
    // would not touch them.
    ASSERT_TRUE(FoldSaveLog(path));
    const auto read = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string bytes = read(path);
    ASSERT_GT(bytes.size(), 12u * 4096u);
    // Overwrites bytes 32768 to 36863, well inside a file just checked to be larger than 49152
    // bytes.
    for (std::size_t i = 8 * 4096; i < 9 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Recovered());
    EXPECT_EQ(read(store->DamagedCopy()), bytes) << "the damaged file is kept as it was";
    const std::vector<std::string> keys = store->Keys();
    // Some entries must be lost, or the damage missed them, but fewer than 50 of the 200.
    EXPECT_GT(keys.size(), 150u);
    EXPECT_LT(keys.size(), 200u);
    // Entry1042 gives 1042 - 1000 = 42, so its value must begin with "42"; a carried-over entry
    // has to be intact, not merely present.
    for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), valueOf(std::stoi(key.substr(5)) - 1000));
    EXPECT_EQ(Query("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(Query("SELECT count(*) FROM prefs"), (std::vector<std::string>{std::to_string(keys.size())}));

    // A second damage in the same second never takes the name of the first copy.
    const std::string firstCopy = store->DamagedCopy();
    // The store must be closed before its file is overwritten again.
    store.reset();
    ASSERT_TRUE(FoldSaveLog(path));
    // This time nothing is readable, so the new store starts empty, yet the bytes are still kept.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_NE(store->DamagedCopy(), firstCopy);
    EXPECT_EQ(read(firstCopy), bytes);
    EXPECT_EQ(read(store->DamagedCopy()), std::string(4096, 'x'));
}

// The backend is a static shared by the whole process, so the test sets it to null first instead
// of relying on what ran before.
TEST(PrefsFacade, PassesToTheBackendAndDoesNothingWithoutOne) {
    PlayerPrefs::SetBackend(nullptr);
    PlayerPrefs::SetString("Coin", "5");
    PlayerPrefs::Commit();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "");
    EXPECT_TRUE(PlayerPrefs::Keys().empty());

    MemoryPrefsBackend memory;
    PlayerPrefs::SetBackend(&memory);
    EXPECT_EQ(PlayerPrefs::Backend(), &memory);
    PlayerPrefs::SetString("Coin", "5");
    EXPECT_EQ(memory.GetString("Coin"), "5");
    EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"Coin"});
    // The backend is a local here, so the static pointer must be cleared before it goes out of
    // scope.
    PlayerPrefs::SetBackend(nullptr);
}

}  // namespace
