/*
 * Finds the window's shared library near the running executable, opens it and passes the options
 * and the game's callbacks to its one entry point. Candidates turns the executable's folder into
 * the paths that Run tries in order, and the first file present settles the outcome. Any failure
 * comes back as status 2 with a text naming its cause.
 */
#include "platform/app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "BuildSettings.h"

namespace fs = std::filesystem;

std::vector<std::string> WindowModule::Candidates(const std::string& executableFolder) {
    if (executableFolder.empty()) return {};
    const fs::path folder(executableFolder);
    return {(folder / kFileName).string(),
            (folder / BuildSettings::kWindowModuleFromBin / kFileName).lexically_normal().string()};
}

int WindowModule::Run(const WindowOptions& options, const WindowGame& game, std::string& error) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty folder, hence no places: the loop is skipped and the first
    // reason stands.
    const std::vector<std::string> places = Candidates(ec ? std::string() : exe.parent_path().string());
    std::string why = "the executable's own folder is unknown";
    for (const std::string& path : places) {
        // Only an absent file moves on to the next place; one that is there but fails to load ends
        // the search, so that its own error is reported.
        if (!fs::is_regular_file(path, ec)) {
            why = "it is in neither " + places.front() + " nor " + places.back();
            continue;
        }
        // Opened once for the life of the process: the window's libraries keep hooks to the end.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = dlerror();
            break;
        }
        auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, kEntryPoint));
        if (!entry) {
            why = path + " has no " + kEntryPoint;
            break;
        }
        return entry(&options, &game);
    }
    error = std::string("the window cannot open: its module ") + kFileName + " does not load (" + why +
            "); --headless plays without it";
    return 2;
}
