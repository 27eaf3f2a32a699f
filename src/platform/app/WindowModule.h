#pragma once
#include <string>
#include <vector>

#include "platform/app/WindowOptions.h"

// The window's part of the game (the renderer, SDL's window and input, sound and fonts) is a module
// of its own, opened only when a window opens, so that headless runs, the fight simulator, the level
// report and the tools never load the graphics, audio and font libraries. A build keeps the module
// beside the executable; an installed game keeps it in lib/warmerge beside bin.
class WindowModule {
public:
    static constexpr const char* kFileName = "libwarmerge_window.so";
    // The one function the module exports; it plays the game as RunWindow does.
    static constexpr const char* kEntryPoint = "WarmergeRunWindow";
    using EntryPoint = int (*)(const WindowOptions*, const WindowGame*);

    // Plays the game in a window through the module and returns its exit status; when the module
    // cannot be found or opened, returns 2 with the reason in `error`, the save untouched.
    static int Run(const WindowOptions& options, const WindowGame& game, std::string& error);
    // Where the module is looked for, in order, for an executable in this folder.
    static std::vector<std::string> Candidates(const std::string& executableFolder);
};
