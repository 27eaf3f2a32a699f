/*
 * Picks the folder for saves from the environment and makes sure that it exists and can be used.
 */
#include "platform/app/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

std::string DataFolder::Default() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/warmerge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/warmerge";
    return "./warmerge-data";
}

std::optional<std::string> DataFolder::Prepare(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) return std::string("the data folder path is empty");
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) return "the data folder \"" + path + "\" is not a folder";
    fs::create_directories(path, ec);
    if (ec) return "cannot create the data folder \"" + path + "\": " + ec.message();
    // Creation succeeds on a folder that already exists, whatever its permissions, so they are
    // tested here; X is needed to reach the files inside.
    if (::access(path.c_str(), R_OK | W_OK | X_OK) != 0) return "cannot read and write the data folder \"" + path + "\"";
    return std::nullopt;
}
