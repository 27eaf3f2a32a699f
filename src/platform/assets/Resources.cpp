#include "platform/assets/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "BuildSettings.h"
#include "platform/scene/Log.h"

namespace {
namespace fs = std::filesystem;

// Finds where a malformed file goes wrong, without building anything: the parser stops at the first
// error and hands over its message ("parse error at line 3, column 5: ...").
class ErrorLocator : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep the place and the reason.
        if (const auto tag = message.find("] "); message.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            message = message.substr(tag + 2);
        return false;
    }
    std::string message;
};

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string ExecutableFolder(const std::string& argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        if (argv0.empty() || argv0.find('/') == std::string::npos) return {};
        exe = fs::absolute(argv0, ec);
        if (ec) return {};
    }
    return exe.parent_path().string();
}
}  // namespace

void Resources::SetRoot(const std::string& root) {
    _root = root;
    _rootSet = true;
    ClearCache();
}

const std::string& Resources::Root() {
    if (!_rootSet) {
        _root = FindRoot("");
        _rootSet = true;
    }
    return _root;
}

std::string Resources::FilePath(const std::string& path) {
    // Joined as the file system joins a folder and a file (one that starts at '/' stands alone), but
    // without taking both apart into path objects: the level report asks this of all 300 levels.
    std::string file = path + ".json";
    const std::string& root = Root();
    if (root.empty() || file.front() == '/') return file;
    return root.back() == '/' ? root + file : root + '/' + file;
}

void Resources::ClearCache() { _cache.clear(); }

std::string Resources::FindRoot(const std::string& argv0) {
    if (const char* env = std::getenv("WARMERGE_ASSETS"); env && *env) {
        if (IsFolder(env)) return env;
        Log::Warn("WARMERGE_ASSETS names \"{}\", which is not a folder; looking elsewhere", env);
    }
    if (const std::string exeFolder = ExecutableFolder(argv0); !exeFolder.empty()) {
        const std::string beside = (fs::path(exeFolder) / "assets").string();
        if (IsFolder(beside)) return beside;
        const fs::path installed = (fs::path(exeFolder) / BuildSettings::kInstalledAssetsFromExe).lexically_normal();
        if (IsFolder(installed.string())) return installed.string();
    }
    if (IsFolder(BuildSettings::kSourceAssetsDir)) return BuildSettings::kSourceAssetsDir;
    return {};
}

const Resources::Entry* Resources::Cached(const Key& key) {
    const auto it = _cache.find(key);
    return it == _cache.end() ? nullptr : &it->second;
}

const Resources::Entry& Resources::Remember(const Key& key, Entry entry) {
    return _cache.insert_or_assign(key, std::move(entry)).first->second;
}

bool Resources::ReadText(const std::string& file, std::string* out, std::string* error) {
    // Read whole with the system's calls: the level report reads all 300 levels at start, and a
    // stream's buffer and a character-at-a-time copy cost more than the parse of some of them. (Not
    // blocking: a pipe put in an asset's place is refused, not waited on.)
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool missing = fd >= 0 || errno == ENOENT || errno == ENOTDIR;
        if (fd >= 0) ::close(fd);
        *error = file + (missing ? ": missing" : ": cannot be read");
        return false;
    }
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    bool failed = false;
    while (done < content.size()) {
        const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) {
        *error = file + ": cannot be read";
        return false;
    }
    content.resize(done);
    *out = std::move(content);
    return true;
}

bool Resources::ParseJson(const std::string& file, const std::string& text, nlohmann::json* out, std::string* error) {
    *out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out->is_discarded()) return true;
    ErrorLocator locator;
    nlohmann::json::sax_parse(text, &locator);
    *error = file + ": malformed JSON" + (locator.message.empty() ? "" : " (" + locator.message + ")");
    return false;
}

void Resources::Report(const std::string& error) { Log::Error("{}", error); }
