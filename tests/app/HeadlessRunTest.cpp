// The real executable started as a player's shell or a test harness starts it headless: while it
// plays it holds none of the window's, the sound device's or the fonts' libraries, which only a
// window needs; they live in the window's module, which such a run never opens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {
// The libraries that only drawing, sound and text in a window need.
const char* const kWindowLibraries[] = {"libSDL2",     "libGL",      "libEGL",    "libepoxy",  "libX11",
                                        "libxcb",      "libwayland", "libasound", "libpulse",  "libfreetype",
                                        "libharfbuzz", "libvorbis",  "libFLAC",   "libmpg123", "libwarmerge_window"};

// Starts `warmerge --headless` reading its scenario from a pipe, plays a frame, waits for the state
// dump that shows the game is running, and returns what the process has mapped at that moment.
std::string MapsOfARunningHeadlessGame(const std::string& dataDir) {
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        close(toGame[1]);
        close(fromGame[0]);
        execl(WARMERGE_EXE_PATH, WARMERGE_EXE_PATH, "--headless", "--data-dir", dataDir.c_str(), "--script", "-",
              "--log-level", "off", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    const std::string script = "frames 1\ndump\n";
    EXPECT_EQ(write(toGame[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    std::string line;
    char c = 0;
    while (read(fromGame[0], &c, 1) == 1 && c != '\n') line += c;
    EXPECT_NE(line.find("\"frame\""), std::string::npos) << "no state dump came back: " << line;
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream maps;
    maps << in.rdbuf();
    close(toGame[1]);
    close(fromGame[0]);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return maps.str();
}
}  // namespace

TEST(HeadlessRunTest, AHeadlessGameMapsNoWindowSoundOrFontLibrary) {
    TempDir data;
    const std::string maps = MapsOfARunningHeadlessGame(data.path());
    // The physics library is there: the maps are the running game's.
    ASSERT_NE(maps.find("libBulletCollision"), std::string::npos) << maps;
    for (const char* library : kWindowLibraries) EXPECT_EQ(maps.find(library), std::string::npos) << library;
}
