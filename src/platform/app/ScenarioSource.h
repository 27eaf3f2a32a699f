#pragma once
#include <atomic>
#include <memory>
#include <string>

// The lines of a scenario as they arrive from a file or a pipe, each checked as it comes: a line
// longer than kMaxLineBytes or holding a NUL byte is a bad line, found as soon as it is read and
// never kept whole in memory, so that endless or binary input ends the run at once.
class ScenarioSource {
public:
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    // How long a wait for standard input lasts before the stop signal is looked at again.
    static constexpr int kStopCheckMs = 50;

    enum class Read { Line, End, Bad, Stopped };

    // "-" is standard input. Nothing, with the reason in error, for a file that cannot be read
    // as a scenario (missing, unreadable, a folder).
    static std::unique_ptr<ScenarioSource> Open(const std::string& path, std::string& error);
    ~ScenarioSource();
    ScenarioSource(const ScenarioSource&) = delete;
    ScenarioSource& operator=(const ScenarioSource&) = delete;

    // The next line, without its end of line. Stopped as soon as *stop is raised while waiting.
    Read Next(std::string& line, std::string& error, const std::atomic<bool>* stop = nullptr);
    // The number of the line Next gave last, from 1.
    int lineNumber() const { return _lineNumber; }
    // Whether the whole input can be read again from the start (a plain file, not a pipe or a
    // device), so that it can be checked whole before any line plays.
    bool rereadable() const { return _rereadable; }
    bool Rewind();

private:
    ScenarioSource(int fd, bool owned, bool rereadable);
    bool Fill(const std::atomic<bool>* stop, bool& stopped);

    int _fd;
    bool _owned;
    bool _rereadable;
    bool _ended = false;
    int _lineNumber = 0;
    char _buffer[8192];
    std::size_t _start = 0, _end = 0;
};
