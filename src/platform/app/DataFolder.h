#pragma once
#include <optional>
#include <string>

// Where a player's saves live: --data-dir, else $XDG_DATA_HOME/warmerge, else
// ~/.local/share/warmerge.
class DataFolder {
public:
    static std::string Default();
    // Creates the folder (and its parents) if needed; an error text when it cannot be used.
    static std::optional<std::string> Prepare(const std::string& path);
};
