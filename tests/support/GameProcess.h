#pragma once
// The real warmerge executable of this build, run as a player or a script would run it: its
// command line, standard input as a pipe that the test writes to line by line, standard output
// read a line at a time, standard error collected in a file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

class GameProcess {
public:
    static const char* Executable() { return WARMERGE_EXE_PATH; }

    explicit GameProcess(const std::vector<std::string>& args) {
        _errPath = _dir.path() + "/stderr";
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int err = ::open(_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            std::vector<char*> argv;
            std::string exe = Executable();
            argv.push_back(exe.data());
            std::vector<std::string> copy = args;
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        _in = in[1];
        _out = out[0];
        ::signal(SIGPIPE, SIG_IGN);
    }
    ~GameProcess() {
        CloseInput();
        if (_pid > 0 && !_status) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) ::close(_out);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Runs to the end with the given standard input and gives the exit status.
    static int Run(const std::vector<std::string>& args, const std::string& input = "", std::string* out = nullptr,
                   std::string* err = nullptr) {
        GameProcess game(args);
        game.Send(input);
        game.CloseInput();
        const std::string all = game.ReadAll();
        const int status = game.Wait();
        if (out) *out = all;
        if (err) *err = game.Errors();
        return status;
    }

    bool Send(const std::string& text) {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(_in, text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    void CloseInput() {
        if (_in >= 0) ::close(_in);
        _in = -1;
    }
    // The next line of standard output, waiting at most the given time for it.
    std::optional<std::string> ReadLine(std::chrono::milliseconds patience = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (const auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[65536];
            const ssize_t n = ::read(_out, chunk, sizeof(chunk));
            if (n <= 0) return std::nullopt;
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::string ReadAll() {
        char chunk[65536];
        for (ssize_t n; (n = ::read(_out, chunk, sizeof(chunk))) > 0;) _buffer.append(chunk, static_cast<std::size_t>(n));
        std::string all;
        all.swap(_buffer);
        return all;
    }
    void Signal(int number) { ::kill(_pid, number); }
    // The exit status; 128 + the signal's number when a signal ended it.
    int Wait() {
        if (_status) return *_status;
        int raw = 0;
        if (::waitpid(_pid, &raw, 0) != _pid) return -1;
        _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return *_status;
    }
    std::string Errors() const {
        std::ifstream in(_errPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    TempDir _dir;
    std::string _errPath;
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
    std::optional<int> _status;
};
