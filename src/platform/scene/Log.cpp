#include "platform/scene/Log.h"

// spdlog is compiled into this one file, the only one that uses it: the game loads no logging library
// of its own at start, and the files that log see only fmt.
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace {
std::shared_ptr<spdlog::logger> g_logger;
std::atomic<int> g_warnings{0};
std::atomic<int> g_errors{0};

spdlog::logger& Logger() {
    if (!g_logger) Log::Init();
    return *g_logger;
}
}  // namespace

void Log::Init() {
    if (g_logger) return;
    g_logger = spdlog::stderr_logger_st("warmerge-log");
    g_logger->set_pattern("[%l] %v");
    g_logger->set_level(spdlog::level::info);
}

void Log::SetLevel(std::string_view level) {
    Logger().set_level(spdlog::level::from_str(std::string(level)));
}

void Log::Line(const std::string& text) { Write(Level::Info, text); }

int Log::WarningCount() { return g_warnings.load(); }
int Log::ErrorCount() { return g_errors.load(); }

void Log::Write(Level level, const std::string& text) {
    if (level == Level::Warn) ++g_warnings;
    if (level == Level::Error) ++g_errors;
    static constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info,
                                                            spdlog::level::warn, spdlog::level::err};
    Logger().log(kLevels[static_cast<int>(level)], text);
}
