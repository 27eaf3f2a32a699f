/*
 * Keeps the window's size, place and state as the "window" object of a JSON file that may hold
 * other settings too. Load and Save both go through ReadFile, which turns an absent or broken file
 * into an empty object, so neither has to handle a parse failure. Load refuses the whole record
 * when the size is unusable, but merely drops a bad place. Save reads the file first, swaps in its
 * own object and renames a finished copy over the old file.
 */
#include "platform/app/WindowSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/scene/Log.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened is not counted as damaged; text that is not JSON, or whose top
// level is not an object, is.
nlohmann::json ReadFile(const fs::path& file, bool* damaged) {
    *damaged = false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json::object();
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        *damaged = true;
        return nlohmann::json::object();
    }
    return j;
}

// Leaves `out` alone unless the value is a JSON integer within lo..hi, both included: for a width,
// 64 passes while 63, 800.0 and "800" do not.
bool WholeNumber(const nlohmann::json& j, const char* key, int lo, int hi, int* out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

// A missing key or a value of another type reads as false, so a bad flag never costs the player
// the remembered size.
bool Flag(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

std::optional<WindowSettings> WindowSettings::Load(const std::string& dataFolder) {
    const fs::path file = fs::path(dataFolder) / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    bool damaged = false;
    const nlohmann::json all = ReadFile(file, &damaged);
    const auto w = all.find("window");
    WindowSettings s;
    if (damaged || w == all.end() || !w->is_object() || !WholeNumber(*w, "width", kMinSize, kMaxSize, &s.width) ||
        !WholeNumber(*w, "height", kMinSize, kMaxSize, &s.height)) {
        Log::Warn("{} holds no usable window settings; the window opens at its default size", file.string());
        return std::nullopt;
    }
    int x = 0, y = 0;
    // A place is kept only whole: half of one would put the window somewhere nobody left it.
    if (WholeNumber(*w, "x", -kMaxSize, kMaxSize, &x) && WholeNumber(*w, "y", -kMaxSize, kMaxSize, &y)) {
        s.x = x;
        s.y = y;
    }
    s.maximised = Flag(*w, "maximised");
    s.fullScreen = Flag(*w, "fullScreen");
    return s;
}

bool WindowSettings::Save(const std::string& dataFolder) const {
    const fs::path file = fs::path(dataFolder) / kFileName;
    bool damaged = false;
    nlohmann::json all = ReadFile(file, &damaged);
    nlohmann::json w = {{"width", width}, {"height", height}, {"maximised", maximised}, {"fullScreen", fullScreen}};
    if (x && y) {
        w["x"] = *x;
        w["y"] = *y;
    }
    // Replaces the object whole, so an x and y from an earlier run vanish when no place is known
    // now. Other top-level keys stay, unless the old file was damaged: then this is all that is
    // written.
    all["window"] = w;
    const fs::path temporary = fs::path(dataFolder) / (std::string(kFileName) + ".new");
    {
        // The inner block closes the stream before the rename below. The temporary file sits in
        // the same folder because a rename cannot cross file systems.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << all.dump(2) << '\n';
        // One test covers a failed open, write or flush, since a stream's error state persists;
        // the old settings file is still untouched here.
        if (!out.flush()) {
            Log::Warn("cannot write {}; the window's size and place are not kept", temporary.string());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        Log::Warn("cannot write {}: {}; the window's size and place are not kept", file.string(), ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
