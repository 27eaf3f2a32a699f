#pragma once
#include <optional>
#include <string>

// The window's size, place and full-screen state, kept between runs in settings.json of the data
// folder, apart from the saved game: a damaged or missing file only means a window of the default
// size in the middle of the screen, and the save store never holds anything but the game's own.
class WindowSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    // Sizes outside these bounds are not a window a player left behind (a damaged file).
    static constexpr int kMinSize = 64;
    static constexpr int kMaxSize = 16384;

    // What the folder's file holds; nothing when it is missing, and nothing (with a warning in
    // the log) when it is damaged.
    static std::optional<WindowSettings> Load(const std::string& dataFolder);
    // Writes the file whole through a temporary one, keeping any other settings it holds; false
    // (logged) when it cannot be written.
    bool Save(const std::string& dataFolder) const;

    // The size and place of the window when it is neither full screen nor maximised, in the
    // desktop's points; a place is kept only when the window system reported one.
    int width = 540;
    int height = 960;
    std::optional<int> x;
    std::optional<int> y;
    bool maximised = false;
    bool fullScreen = false;
};
