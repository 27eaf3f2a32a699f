#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>

// The game's log: one line a message on standard error, with a level. Standard output is kept for
// what a run was asked to print (dumps, reports).
class Log {
public:
    // Sets up the standard-error logger once; safe to call again.
    static void Init();
    // Lowest level written: "debug", "info", "warn", "error" or "off".
    static void SetLevel(std::string_view level);

    template <typename... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Warn(fmt::format_string<A...> f, A&&... a) { Write(Level::Warn, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

    // A line written as it stands, at info level (design aids such as the level report).
    static void Line(const std::string& text);

    // Counts of warnings and errors written since start, so that tests can see "logged once".
    static int WarningCount();
    static int ErrorCount();

private:
    enum class Level { Debug, Info, Warn, Error };
    static void Write(Level level, const std::string& text);
};
