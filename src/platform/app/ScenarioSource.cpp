/*
 * Reads a script line by line from a file, a pipe or standard input through one fixed buffer. Next
 * takes bytes between _start and _end and calls Fill when the two meet; a line that spans several
 * fills is gathered in the caller's string. Once the input has ended it stays ended until Rewind,
 * which works on plain files alone.
 */
#include "platform/app/ScenarioSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<ScenarioSource> ScenarioSource::Open(const std::string& path, std::string& error) {
    // Standard input is not closed by this object, and it counts as not rereadable even when it
    // comes from a file.
    if (path == "-") return std::unique_ptr<ScenarioSource>(new ScenarioSource(0, false, false));
    if (path.empty()) {
        error = "--script needs a file, or - for standard input";
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the script \"" + path + "\": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = "cannot read the script \"" + path + "\": it is a folder";
        return nullptr;
    }
    return std::unique_ptr<ScenarioSource>(new ScenarioSource(fd, true, S_ISREG(info.st_mode)));
}

ScenarioSource::ScenarioSource(int fd, bool owned, bool rereadable) : _fd(fd), _owned(owned), _rereadable(rereadable) {}

ScenarioSource::~ScenarioSource() {
    if (_owned) ::close(_fd);
}

bool ScenarioSource::Rewind() {
    if (!_rereadable || ::lseek(_fd, 0, SEEK_SET) != 0) return false;
    _ended = false;
    _lineNumber = 0;
    // Bytes still in the buffer belong to the old position and must not be handed out after the
    // seek.
    _start = _end = 0;
    return true;
}

// Overwrites the buffer, so it may be called only when that is used up. False means the end of the
// input, unless stopped is set.
bool ScenarioSource::Fill(const std::atomic<bool>* stop, bool& stopped) {
    _start = _end = 0;
    while (!_ended) {
        if (stop && !_rereadable) {
            // A pipe may stay silent for ever: the wait is cut short now and then to see a signal.
            pollfd p{_fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, kStopCheckMs);
            if (stop->load()) {
                stopped = true;
                return false;
            }
            // A timeout or an interrupted wait goes round again; in other cases, a closed pipe
            // included, read tells what happened.
            if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        }
        const ssize_t n = ::read(_fd, _buffer, sizeof(_buffer));
        if (n > 0) {
            _end = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) {
            if (stop && stop->load()) {
                stopped = true;
                return false;
            }
            continue;
        }
        _ended = true;
    }
    return false;
}

ScenarioSource::Read ScenarioSource::Next(std::string& line, std::string& error, const std::atomic<bool>* stop) {
    line.clear();
    bool any = false;
    for (;;) {
        if (_start == _end) {
            bool stopped = false;
            if (!Fill(stop, stopped)) {
                if (stopped) return Read::Stopped;
                // After a final newline nothing is left, so no empty line is reported: "a\nb" and
                // "a\nb\n" both give two lines, then End.
                if (!any) return Read::End;
                ++_lineNumber;  // a last line without an end of line
                return Read::Line;
            }
        }
        any = true;
        const char* from = _buffer + _start;
        const std::size_t size = _end - _start;
        const void* newline = std::memchr(from, '\n', size);
        const std::size_t take = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - from) : size;
        if (std::memchr(from, '\0', take) != nullptr) {
            error = "line " + std::to_string(_lineNumber + 1) + ": holds a NUL byte; a scenario is text";
            return Read::Bad;
        }
        // Tested before appending, so line never grows past the limit. The '\r' of a CRLF ending
        // counts too, as it is removed only afterwards.
        if (line.size() + take > kMaxLineBytes) {
            error = "line " + std::to_string(_lineNumber + 1) + ": longer than " + std::to_string(kMaxLineBytes) +
                    " bytes";
            return Read::Bad;
        }
        line.append(from, take);
        // With "ab\ncd" in the buffer, take is 2; the newline is then stepped over, and "cd" waits
        // for the next call.
        _start += take;
        if (newline) {
            ++_start;
            ++_lineNumber;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return Read::Line;
        }
    }
}
