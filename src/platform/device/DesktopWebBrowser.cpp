#include "platform/device/DesktopWebBrowser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/scene/Log.h"

namespace {
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The opener's full path, found the way a shell would find it, but before any process is started.
std::string Resolve(const std::string& program) {
    if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
    const char* env = std::getenv("PATH");
    const std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t colon = std::min(path.find(':', start), path.size());
        const std::string dir = path.substr(start, colon - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + program;
            if (IsExecutableFile(candidate)) return candidate;
        }
        start = colon + 1;
    }
    return {};
}

void WriteErrno(int fd, int error) {
    const ssize_t ignored = ::write(fd, &error, sizeof error);
    (void)ignored;
}
}  // namespace

bool DesktopWebBrowser::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warn("web page: \"{}\" is not a web address; nothing is opened", url);
        return false;
    }
    const std::string program = Resolve(_opener);
    if (program.empty()) {
        Log::Warn("web page: no {} to open {}", _opener, url);
        return false;
    }

    // Everything the new processes need is made before they exist: between fork and exec only
    // calls that are safe in a child of a threaded program are made.
    std::string arg0 = _opener;
    std::string arg1 = url;
    char* const argv[] = {arg0.data(), arg1.data(), nullptr};
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (devNull >= 0) ::close(devNull);
        Log::Warn("web page: cannot start {}: {}", _opener, std::strerror(errno));
        return false;
    }

    // Two forks: the opener is nobody's child here, so no finished process is left to collect and
    // the game never waits for the browser.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            // Standard output belongs to the game's reports.
            if (devNull >= 0) ::dup2(devNull, STDOUT_FILENO);
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            ::execv(program.c_str(), argv);
            WriteErrno(report[1], errno);
            ::_exit(127);
        }
        if (grandchild < 0) WriteErrno(report[1], errno);
        ::_exit(grandchild < 0 ? 127 : 0);
    }
    ::close(report[1]);
    if (devNull >= 0) ::close(devNull);
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        Log::Warn("web page: cannot start {}: {}", _opener, std::strerror(error));
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The report pipe closes without a word when the opener has started.
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        Log::Warn("web page: cannot start {}: {}", _opener, std::strerror(error));
        return false;
    }
    Log::Info("web page: {} opened with {}", url, _opener);
    return true;
}
