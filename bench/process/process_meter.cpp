// process_meter: runs a command several times as a fresh process each and prints, a line a run, its
// wall time from fork to reaped exit in milliseconds, its peak resident memory in kilobytes and its
// exit status. scripts/bench measures the game's whole-process runs with it.
//
//     process_meter RUNS [--fresh-under DIR] -- COMMAND [ARGUMENT...]
//
// With --fresh-under, every argument "{fresh}" is replaced, run by run, by a new empty folder made
// under DIR (a new data folder for each start). Its output goes to /dev/null, or, for the last run,
// to standard output, so that the caller can read what the command printed.
//
// A small program of its own, because the peak memory the system reports for a child counts the
// memory of whatever process it was started from: measured from Python, every run "used" the
// interpreter's 14 MB.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: process_meter RUNS [--fresh-under DIR] -- COMMAND [ARGUMENT...]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    char* end = nullptr;
    const long runs = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || runs < 1) return Usage();
    std::string freshUnder;
    int i = 2;
    if (std::strcmp(argv[i], "--fresh-under") == 0) {
        if (i + 2 >= argc) return Usage();
        freshUnder = argv[i + 1];
        i += 2;
    }
    if (std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) return Usage();
    const std::vector<std::string> command(argv + i + 1, argv + argc);

    for (long run = 0; run < runs; ++run) {
        std::vector<std::string> args = command;
        for (std::string& a : args) {
            if (a != "{fresh}" || freshUnder.empty()) continue;
            std::string folder = freshUnder + "/run-XXXXXX";
            if (!::mkdtemp(folder.data())) {
                std::perror("process_meter: mkdtemp");
                return 1;
            }
            a = folder;
        }
        std::vector<char*> exec;
        for (std::string& a : args) exec.push_back(a.data());
        exec.push_back(nullptr);
        const bool last = run == runs - 1;

        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("process_meter: fork");
            return 1;
        }
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            if (!last) ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execvp(exec[0], exec.data());
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        if (::wait4(child, &status, 0, &usage) != child) {
            std::perror("process_meter: wait4");
            return 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::fflush(stdout);
        std::fprintf(stderr, "%.4f %ld %d\n", ms, usage.ru_maxrss, code);
    }
    return 0;
}
