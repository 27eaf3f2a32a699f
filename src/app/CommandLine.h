#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

// What the player asked of the game on its command line.
struct CommandLine {
    // The largest seed and frame count: every run of the game must be one a 32-bit counter can name.
    static constexpr std::uint64_t kLargestNumber = 4294967295u;

    bool headless = false;
    std::string dataDir;
    std::uint64_t seed = 1;
    std::optional<long> frames;
    std::optional<std::string> script;
    bool dump = false;
    bool dumpFrames = false;
    bool levelReport = false;
    bool checkAssets = false;
    std::string logLevel = "info";
    std::string store;
    std::optional<int> simulate;
    std::string board;
    std::string screenshot;
    bool stats = false;
    bool noVsync = false;
    // Empty: the size the window had when last closed, else 540x960.
    std::string window;
    // The screen's bands, in pixels, that controls keep clear of: TOP,BOTTOM (a notch, a gesture bar).
    std::string safeArea;
    // Draw through OpenGL ES 3.0, as a phone does.
    bool gles = false;

    // Reads the command line. The exit status when the run ends there: 0 after --help or --version
    // (written to out), 2 for a bad flag (a message on err); nothing when the game is to run.
    static std::optional<int> Parse(int argc, const char* const* argv, CommandLine& into, std::ostream& out,
                                    std::ostream& err);
};
