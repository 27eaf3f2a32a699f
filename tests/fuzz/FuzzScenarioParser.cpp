// The scenario parser as endless, binary or malformed input feeds it: any bytes as a scenario
// file, read line by line with its limits and checked against every command of the game.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/ScenarioRunner.h"
#include "platform/app/ScenarioSource.h"
#include "platform/scene/Log.h"
#include "scenes/GameSession.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::Init();
    Log::SetLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("scenario", MFD_CLOEXEC);
    if (fd < 0) return 0;
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    std::string error;
    if (auto source = ScenarioSource::Open("/proc/self/fd/" + std::to_string(fd), error)) {
        (void)ScenarioRunner::CheckSource(*source, &GameSession::RegisterCommands, error);
        if (source->Rewind()) {
            std::string line;
            while (source->Next(line, error) == ScenarioSource::Read::Line) (void)ScenarioRunner::Split(line);
        }
    }
    ::close(fd);
    return 0;
}
