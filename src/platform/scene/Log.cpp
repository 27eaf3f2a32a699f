#include "platform/scene/Log.h"

#include <spdlog/sinks/stdout_sinks.h>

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

void Log::Line(const std::string& text) { Write(spdlog::level::info, text); }

int Log::WarningCount() { return g_warnings.load(); }
int Log::ErrorCount() { return g_errors.load(); }

void Log::Write(spdlog::level::level_enum level, const std::string& text) {
    if (level == spdlog::level::warn) ++g_warnings;
    if (level == spdlog::level::err) ++g_errors;
    Logger().log(level, text);
}
