/*
 * Declares the options to CLI11, each bound to a field of the caller's CommandLine, so that
 * parsing writes the values straight into it and an option not given leaves the field's default.
 * Validators judge an option's text before it is converted. The result steers main: a status ends
 * the process at once, and nothing lets the run go on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "BuildSettings.h"

namespace {
// A whole number of 0 to largest, in decimal digits only: no sign, no space, never empty.
CLI::Validator WholeNumber(std::uint64_t largest) {
    // Compares the digits as text, so a value too long for an integer type gets a clear message
    // instead of overflowing.
    return CLI::Validator(
        [largest](std::string& text) {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) return "\"" + text + "\" is not a whole number of 0 or more";
            // Leading zeros must not count towards the length: "007" is judged as "7". For "000"
            // the search finds nothing, and the cap at the last index keeps one "0".
            const std::size_t firstDigit = std::min(text.find_first_not_of('0'), text.size() - 1);
            const std::string significant = text.substr(firstDigit);
            const std::string most = std::to_string(largest);
            // Digit strings of equal length sort as their numbers do: 4294967296 and 4294967295
            // both have ten digits, and the last digit shows that the first is larger.
            if (significant.size() > most.size() || (significant.size() == most.size() && significant > most))
                return "\"" + text + "\" is larger than " + most;
            // To CLI11 an empty string means that the text passed.
            return std::string();
        },
        "N");
}

// RunHeadless takes an empty dataDir as not given and uses the default folder, so an empty value
// is refused here rather than silently ignored.
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("an empty value names nothing") : std::string(); }, "TEXT");
}  // namespace

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, CommandLine& opt, std::ostream& out,
                                      std::ostream& err) {
    CLI::App app{"Warmerge: merge soldiers, send them into battle."};
    app.set_version_flag("--version", std::string("warmerge ") + BuildSettings::kVersion, "Print the version and exit");
    app.add_flag("--headless", opt.headless, "No window and no audio device; fixed frame time 1/60 s");
    app.add_option("--data-dir", opt.dataDir, "Folder of the saved game (default $XDG_DATA_HOME/warmerge)")
        ->check(kNotEmpty);
    app.add_option("--seed", opt.seed, "Seed of the game's random numbers, 0 to 4294967295")
        ->check(WholeNumber(kLargestNumber));
    app.add_option("--frames", opt.frames, "End after N frames, 0 to 4294967295")->check(WholeNumber(kLargestNumber));
    app.add_option("--script", opt.script, "Play a scenario file, or - for standard input")->check(kNotEmpty);
    app.add_flag("--dump", opt.dump, "Print the state as one line of JSON at the end");
    auto* simulateOption =
        app.add_option("--simulate", opt.simulate, "Play one fight of designed level LEVEL headless and print its result")
            ->check(WholeNumber(2147483647));
    auto* boardOption =
        app.add_option("--board", opt.board, "The player's 15 tiles for --simulate: \"Kind;level\" joined by ','");
    // Each of the two requires the other: giving one alone is a parse error and ends with status
    // 2.
    simulateOption->needs(boardOption);
    boardOption->needs(simulateOption);
    app.add_flag("--check-assets", opt.checkAssets, "Read every data asset, name each damaged file and exit (2 if any)");
    app.add_flag("--level-report", opt.levelReport, "Print the totals of every designed level and exit");
    app.add_option("--store", opt.store, "The store whose review page the game opens")
        ->check(CLI::IsMember({"bazaar", "myket"}));
    app.add_option("--screenshot", opt.screenshot, "Window: write the last frame to a PNG file at the end")
        ->check(kNotEmpty);
    app.add_flag("--dump-frames", opt.dumpFrames, "Window: print the state as one line of JSON after every frame");
    app.add_flag("--stats", opt.stats, "Window: print the frame times on standard error at the end");
    app.add_flag("--no-vsync", opt.noVsync, "Window: do not wait for the display between frames");
    // Only the text is stored here; RunInWindow reads the two numbers and refuses sizes outside 64
    // to 8192.
    app.add_option("--window", opt.window, "Window: its size in pixels, WxH (default 540x960, or the size it had when last closed)");
    app.add_option("--safe-area", opt.safeArea,
                   "Window: TOP,BOTTOM pixels that the controls keep clear of, as a phone's notch and gesture bar")
        ->check(kNotEmpty);
    app.add_flag("--gles", opt.gles, "Window: draw through OpenGL ES 3.0, as a phone does");
    app.add_option("--log-level", opt.logLevel, "Lowest log level written: debug, info, warn, error, off")
        ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
    // CallForHelp and CallForVersion derive from ParseError, so they must be caught first; the
    // general handler would report them as mistakes with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "warmerge: " << e.what() << "\n" << "Run warmerge --help for the command line.\n";
        return 2;
    }
    return std::nullopt;
}
