#include "platform/scene/Log.h"

// spdlog is compiled into this one file, the only one that uses it, and so is the part of fmt that is
// not in its headers (what its shared library holds): the game loads no logging or formatting library
// of its own at start, and the files that log see only fmt's headers.
#include <fmt/format-inl.h>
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

// The instances of fmt's templates that its headers declare as compiled elsewhere.
FMT_BEGIN_NAMESPACE
namespace detail {
template FMT_API auto dragonbox::to_decimal(float x) noexcept -> dragonbox::decimal_fp<float>;
template FMT_API auto dragonbox::to_decimal(double x) noexcept -> dragonbox::decimal_fp<double>;
template FMT_API locale_ref::locale_ref(const std::locale& loc);
template FMT_API auto locale_ref::get<std::locale>() const -> std::locale;
template FMT_API auto thousands_sep_impl(locale_ref) -> thousands_sep_result<char>;
template FMT_API auto decimal_point_impl(locale_ref) -> char;
template FMT_API void buffer<char>::append(const char*, const char*);
template FMT_API void vformat_to(buffer<char>&, string_view, basic_format_args<FMT_BUFFER_CONTEXT(char)>, locale_ref);
template FMT_API auto thousands_sep_impl(locale_ref) -> thousands_sep_result<wchar_t>;
template FMT_API auto decimal_point_impl(locale_ref) -> wchar_t;
template FMT_API void buffer<wchar_t>::append(const wchar_t*, const wchar_t*);
}  // namespace detail
FMT_END_NAMESPACE
