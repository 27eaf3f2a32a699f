// The command line and scenario input as a careless or hostile user gives them, through the real
// executable: every bad flag and bad line is refused at once with status 2 and touches nothing, and
// a signal ends any run at the end of its frame with the progress saved.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// Starts the game as a child process for each case and judges it by its exit status, its error
// text and the save file it leaves or does not leave. One-shot cases go through GameProcess::Run,
// which takes the whole input up front. Cases that must act on a running game construct a
// GameProcess, Send to it, and end with Wait. The folder in _data is shared by the cases of a
// table, so leftovers of one case matter to the next.
class HostileInputTest : public ::testing::Test {
protected:
    bool SaveExists() const { return std::filesystem::exists(_data.path() + "/prefs.sqlite3"); }
    TempDir _data;
};

TEST_F(HostileInputTest, BadFlagsAreRefusedBeforeAnythingRuns) {
    const std::string data = _data.path();
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--script", data}, "is a folder"},
        {{"--script", ""}, "--script"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--seed", "-1"}, "not a whole number"},
        {{"--seed", ""}, "not a whole number"},
        {{"--seed", "4294967296"}, "larger than 4294967295"},
        {{"--seed", "99999999999999999999999"}, "larger than 4294967295"},
        {{"--frames", "4294967296"}, "larger than 4294967295"},
        {{"--frames", "-5"}, "not a whole number"},
        {{"--simulate", "", "--board", "Null;1"}, "--simulate"},
    };
    for (const auto& c : cases) {
        // Valid companions surround the pair under test, so that pair alone can cause the refusal:
        // "--seed -1" runs as "--headless --data-dir <data> --seed -1 --frames 1". A companion is
        // left out when the case itself gives that flag.
        std::vector<std::string> args = {"--headless"};
        if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", data});
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.args[0] != "--frames") args.insert(args.end(), {"--frames", "1"});
        std::string err;
        EXPECT_EQ(GameProcess::Run(args, "", nullptr, &err), 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(SaveExists()) << c.args[0] << " " << c.args[1];
    }
    // 4294967295 is 2^32 - 1, the highest value accepted; the table refuses the next one up.
    EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", data, "--seed", "4294967295", "--frames", "1"}), 0);
}

TEST_F(HostileInputTest, EndlessOrBinaryScenarioInputIsABadLineAsSoonAsItIsRead) {
    // 9 characters and 71680 spaces make 71689 bytes, past the limit of 65536.
    const std::string longLine = "frames 1 " + std::string(70 * 1024, ' ') + "\n";
    const struct {
        const char* name;
        // A std::string carries its length, so the NUL bytes survive; a C string would end at the
        // first one.
        std::string input;
        const char* message;
    } cases[] = {
        {"NUL bytes", std::string("frames 1\n") + std::string(4096, '\0'), "line 2: holds a NUL byte"},
        {"a line longer than 64 KiB", "frames 1\n" + longLine, "line 2: longer than 65536 bytes"},
        {"an endless line", std::string(1 << 20, 'x'), "line 1: longer than 65536 bytes"},
    };
    const std::string file = _data.path() + "/input.scenario";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", _data.path(), "--script", "-"}, c.input, nullptr, &err), 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // As a file it is refused before the save is opened.
        std::filesystem::remove_all(_data.path());
        // The folder starts empty again, so a save found below can only come from the run that
        // reads the file.
        std::filesystem::create_directories(_data.path());
        std::ofstream(file, std::ios::binary) << c.input;
        EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", _data.path() + "/save", "--script", file}, "", nullptr, &err),
                  2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(_data.path() + "/save/prefs.sqlite3"));
    }
    // Standard input that never ends is read only as far as its first bad line.
    std::string err;
    GameProcess zeros({"--headless", "--data-dir", _data.path(), "--script", "-"});
    const std::string block(1 << 16, '\0');
    // At most 64 blocks of 64 KiB, 4 MiB in all, and not one newline; the loop stops early once a
    // Send fails.
    for (int i = 0; i < 64 && zeros.Send(block); ++i) {
    }
    EXPECT_EQ(zeros.Wait(), 2);
}

TEST_F(HostileInputTest, ASignalEndsTheRunAtTheEndOfAFrameWithTheProgressSaved) {
    const struct {
        const char* name;
        std::string lines;
        int signal;
    } cases[] = {
        {"in a long seconds line", "seconds 1000000\n", SIGTERM},
        {"in a long frames line", "frames 100000000\n", SIGINT},
        {"while waiting for input", "", SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        GameProcess game({"--headless", "--data-dir", data.path(), "--script", "-"});
        game.Send("frames 1\nclick SoundButton\ndump\n");
        // The dump's line comes back only after the click was handled, so the signal cannot
        // overtake the change it must preserve.
        ASSERT_TRUE(game.ReadLine());
        game.Send(c.lines);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.Signal(c.signal);
        const auto start = std::chrono::steady_clock::now();
        // A run ended by a signal reports 128 plus its number: 143 for SIGTERM, 130 for SIGINT.
        EXPECT_EQ(game.Wait(), 128 + c.signal) << game.Errors();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

        std::string out;
        // A new process has only the folder to read from, so the "0" below must have reached the
        // disk.
        ASSERT_EQ(GameProcess::Run({"--headless", "--data-dir", data.path(), "--frames", "1", "--dump"}, "", &out), 0);
        EXPECT_EQ(nlohmann::json::parse(out)["prefs"]["Sound"], "0");
    }
}

}  // namespace
