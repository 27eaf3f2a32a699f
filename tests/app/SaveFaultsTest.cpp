// The save under faults, through the real executable as a player meets them: another program
// holding the save file, a second copy of the game on the same data folder, a damaged file and a
// damaged entry. Nothing the player earned may be lost, handed out twice or stall the game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "core/SafePlayerPrefs.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "support/GameProcess.h"
#include "support/SaveLog.h"
#include "support/TempDir.h"

namespace {

class SaveFaultsTest : public ::testing::Test {
protected:
    std::string SavePath() const { return _data.path() + "/prefs.sqlite3"; }
    std::vector<std::string> Headless() const { return {"--headless", "--data-dir", _data.path(), "--script", "-"}; }

    // Asks a running game for its state.
    static nlohmann::json DumpOf(GameProcess& game) {
        EXPECT_TRUE(game.Send("dump\n"));
        const auto line = game.ReadLine();
        EXPECT_TRUE(line) << game.Errors();
        return line ? nlohmann::json::parse(*line) : nlohmann::json();
    }

    // A plain saved entry as the file holds it, read through the given connection.
    static std::string FileEntry(sqlite3* db, const std::string& plainKey) {
        MemoryPrefsBackend copy;
        sqlite3_exec(
            db, "SELECT key, value FROM prefs",
            [](void* store, int, char** values, char**) {
                static_cast<MemoryPrefsBackend*>(store)->SetString(values[0], values[1]);
                return 0;
            },
            &copy, nullptr);
        PrefsBackend* previous = PlayerPrefs::Backend();
        PlayerPrefs::SetBackend(&copy);
        const std::string value = SafePlayerPrefs::GetString(plainKey).value_or("(undecipherable)");
        PlayerPrefs::SetBackend(previous);
        return value;
    }

    // Another program that takes the save file's write lock and keeps it until Release.
    class ForeignLock {
    public:
        explicit ForeignLock(const std::string& path) {
            sqlite3_open(path.c_str(), &_db);
            EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
        }
        ~ForeignLock() {
            Release();
            sqlite3_close(_db);
        }
        void Release() { sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr); }
        sqlite3* db() { return _db; }

    private:
        sqlite3* _db = nullptr;
    };

    TempDir _data;
};

TEST_F(SaveFaultsTest, WritesThatCannotLandWaitShowTheNoticeAndLandOnceTheFileIsFree) {
    GameProcess game(Headless());
    game.Send("frames 2\n");
    EXPECT_EQ(DumpOf(game)["objects"]["SaveProblemNotice"]["active"], false);

    ForeignLock lock(SavePath());
    const auto start = std::chrono::steady_clock::now();
    game.Send("click SoundButton\nframes 300\n");
    nlohmann::json state = DumpOf(game);
    // Ten times what 300 frames need: a frame that waited on the busy file would take seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // The game reads what it wrote at once, and says that it could not keep it yet.
    EXPECT_EQ(state["prefs"]["Sound"], "0");
    EXPECT_EQ(state["objects"]["SaveProblemNotice"]["active"], true);
    EXPECT_EQ(state["objects"]["SaveProblemText"]["text"], "Progress cannot be saved right now");
    EXPECT_EQ(FileEntry(lock.db(), "Sound"), "1");

    lock.Release();
    game.Send("frames 2\n");
    state = DumpOf(game);
    EXPECT_EQ(state["objects"]["SaveProblemNotice"]["active"], false);
    EXPECT_EQ(FileEntry(lock.db(), "Sound"), "0");
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << game.Errors();
    const std::string log = game.Errors();
    EXPECT_NE(log.find("progress cannot be saved right now"), log.rfind("progress cannot be saved right now") + 1)
        << "said once: " << log;
    EXPECT_NE(log.find("progress is saved again"), std::string::npos) << log;
}

TEST_F(SaveFaultsTest, WritesThatStillCannotLandAtExitAreReportedWithStatusOne) {
    GameProcess::Run({"--headless", "--data-dir", _data.path(), "--frames", "1"});
    ForeignLock lock(SavePath());
    std::string err;
    EXPECT_EQ(GameProcess::Run(Headless(), "frames 1\nclick SoundButton\n", nullptr, &err), 1);
    EXPECT_NE(err.find("warmerge: progress could not be saved"), std::string::npos) << err;
    lock.Release();
    EXPECT_EQ(FileEntry(lock.db(), "Sound"), "1");
}

TEST_F(SaveFaultsTest, ASecondCopyOfTheGameOnTheSameFolderIsRefused) {
    GameProcess first(Headless());
    first.Send("frames 1\n");
    DumpOf(first);
    std::string err;
    EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", _data.path(), "--frames", "1"}, "", nullptr, &err), 2);
    EXPECT_NE(err.find("another copy of the game is already playing on the data folder"), std::string::npos) << err;
    // The hold ends with the game, however it ends.
    first.Signal(SIGKILL);
    first.Wait();
    EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", _data.path(), "--frames", "1"}), 0);
}

TEST_F(SaveFaultsTest, ADamagedFileIsMovedAsideAndWhatCanBeReadPlaysOn) {
    GameProcess::Run(Headless(), "frames 1\nclick SoundButton\n");
    ASSERT_TRUE(FoldSaveLog(SavePath()));
    // The header of the file smashed: nothing in it can be read.
    std::string bytes;
    {
        std::ifstream in(SavePath(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) bytes[i] = 'x';
    std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;

    GameProcess game(Headless());
    game.Send("frames 1\n");
    nlohmann::json state = DumpOf(game);
    EXPECT_EQ(state["objects"]["SaveProblemNotice"]["active"], true);
    EXPECT_EQ(state["objects"]["SaveProblemText"]["text"], "The save was damaged: what could still be read was kept");
    EXPECT_EQ(state["prefs"]["Coin"], "100") << "a new save begins with the defaults";
    game.Send("seconds 7\n");
    EXPECT_EQ(DumpOf(game)["objects"]["SaveProblemNotice"]["active"], false);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << game.Errors();

    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(_data.path()))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6})")))
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "moved aside byte for byte";
}

TEST_F(SaveFaultsTest, ADamagedSwitchIsRepairedToOnWithOneWarning) {
    GameProcess::Run({"--headless", "--data-dir", _data.path(), "--frames", "1"});
    {
        auto store = SqlitePrefsBackend::Open(_data.path(), nullptr);
        PlayerPrefs::SetBackend(store.get());
        SafePlayerPrefs::SetString("Sound", "2");
        PlayerPrefs::SetBackend(nullptr);
    }
    std::string out, err;
    EXPECT_EQ(GameProcess::Run(Headless(), "frames 1\ndump\n", &out, &err), 0);
    EXPECT_EQ(nlohmann::json::parse(out)["prefs"]["Sound"], "1");
    EXPECT_EQ(nlohmann::json::parse(out)["objects"]["SoundOn"]["active"], true);
    EXPECT_NE(err.find("saved entry \"Sound\" was damaged; repaired to \"1\""), std::string::npos) << err;
}

}  // namespace
