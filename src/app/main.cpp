// warmerge: the game's executable and its command line.
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdio>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "platform/app/DataFolder.h"
#include "platform/app/PlayerSave.h"
#include "platform/assets/Resources.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/ServiceSet.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "scenes/FightSimulator.h"
#include "scenes/GameSession.h"
#include "scenes/LevelReport.h"
#include "services/GameConfig.h"
#ifdef WARMERGE_HAS_WINDOW
#include "platform/app/WindowModule.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#endif

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }


struct Options {
    bool headless = false;
    std::string dataDir;
    std::uint64_t seed = 1;
    std::optional<long> frames;
    std::string script;
    bool dump = false;
    bool dumpFrames = false;
    bool levelReport = false;
    std::string logLevel = "info";
    std::string store;
    std::optional<int> simulate;
    std::string board;
    std::string screenshot;
    bool stats = false;
    bool noVsync = false;
    std::string window = "540x960";
};

int Fail(const std::string& message) {
    std::cerr << "warmerge: " << message << '\n';
    return 2;
}

int RunHeadless(const Options& opt) {
    // Read and check the whole script before the saved state is opened: a bad line touches nothing.
    std::vector<std::string> lines;
    const bool fromPipe = opt.script == "-";
    if (!opt.script.empty() && !fromPipe) {
        std::ifstream in(opt.script);
        if (!in) return Fail("cannot read the script \"" + opt.script + "\"");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::string error;
        if (!ScenarioRunner::CheckScript(lines, &GameSession::RegisterCommands, error)) return Fail(opt.script + ": " + error);
    }

    const std::string folder = opt.dataDir.empty() ? DataFolder::Default() : opt.dataDir;
    std::string openError;
    std::unique_ptr<PlayerSave> save = PlayerSave::Open(folder, openError);
    if (!save) return Fail(openError);

    int status = 0;
    {
        // The services outlive the session: its components let go of them as the scene ends.
        std::unique_ptr<ServiceSet> services = ServiceSet::Headless(folder);
        GameSession session(opt.seed, services->services());
        ScenarioRunner runner(session, std::cout);
        GameSession::RegisterCommands(runner);

        std::string error;
        bool ok = true;
        if (fromPipe) {
            ok = runner.RunStream(std::cin, error);
        } else if (!opt.script.empty()) {
            for (std::size_t i = 0; ok && i < lines.size() && !g_stop; ++i)
                ok = runner.RunLine(lines[i], static_cast<int>(i + 1), error);
        }
        if (!ok) {
            std::cerr << "warmerge: " << (fromPipe ? "script" : opt.script) << ": " << error << '\n';
            status = 2;
        } else {
            if (opt.frames) {
                for (long i = 0; i < *opt.frames && !g_stop; ++i) session.StepFrame();
            } else if (opt.script.empty()) {
                // Without frames or a script a headless game runs until it is stopped.
                while (!g_stop) session.StepFrame();
            }
            if (opt.dump) runner.WriteDump();
        }
    }
    std::string lost;
    if (!save->Close(lost)) {
        std::cerr << "warmerge: " << lost << '\n';
        if (status == 0) status = 1;
    }
    return status;
}
#ifdef WARMERGE_HAS_WINDOW
int RunInWindow(const Options& opt) {
    WindowOptions w;
    char extra = 0;
    if (std::sscanf(opt.window.c_str(), "%dx%d%c", &w.width, &w.height, &extra) != 2 || w.width < 64 ||
        w.height < 64 || w.width > 8192 || w.height > 8192)
        return Fail("--window takes a size such as 540x960, not \"" + opt.window + "\"");
    w.frames = opt.frames;
    w.script = opt.script;
    w.dump = opt.dump;
    w.dumpFrames = opt.dumpFrames;
    w.screenshot = opt.screenshot;
    w.stats = opt.stats;
    w.vsync = !opt.noVsync;
    w.dataDir = opt.dataDir;
    w.seed = opt.seed;
    w.stop = &g_stop;
    // The services outlive the scenes; the window brings its own sound and rumble.
    std::unique_ptr<ServiceSet> set;
    WindowGame game;
    game.registerScenes = [](SceneManager& m) {
        m.Register(LoadingScene::kName, LoadingScene::Definition());
        m.Register(GameScene::kName, GameScene::Definition());
    };
    game.registerCommands = &GameSession::RegisterCommands;
    game.dump = [](Scene& s) { return GameSession::DumpText(s); };
    game.services = [&set](SceneServices& s, const std::string& folder) {
        set = ServiceSet::Window(folder);
        SceneServices all = set->services();
        all.audio = s.audio;
        all.vibrator = s.vibrator;
        s = all;
    };
    std::string error;
    const int status = WindowModule::Run(w, game, error);
    return error.empty() ? status : Fail(error);
}
#endif
}  // namespace

int main(int argc, char** argv) {
    Log::Init();
    Options opt;
    CLI::App app{"Warmerge: merge soldiers, send them into battle."};
    app.set_version_flag("--version", std::string("warmerge ") + BuildSettings::kVersion, "Print the version and exit");
    app.add_flag("--headless", opt.headless, "No window and no audio device; fixed frame time 1/60 s");
    app.add_option("--data-dir", opt.dataDir, "Folder of the saved game (default $XDG_DATA_HOME/warmerge)");
    app.add_option("--seed", opt.seed, "Seed of the game's random numbers");
    const CLI::Validator wholeNumber(
        [](std::string& text) {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? std::string() : "\"" + text + "\" is not a whole number of 0 or more";
        },
        "N");
    app.add_option("--frames", opt.frames, "End after N frames")->check(wholeNumber);
    app.add_option("--script", opt.script, "Play a scenario file, or - for standard input");
    app.add_flag("--dump", opt.dump, "Print the state as one line of JSON at the end");
    auto* simulateOption =
        app.add_option("--simulate", opt.simulate, "Play one fight of designed level LEVEL headless and print its result");
    auto* boardOption =
        app.add_option("--board", opt.board, "The player's 15 tiles for --simulate: \"Kind;level\" joined by ','");
    simulateOption->needs(boardOption);
    boardOption->needs(simulateOption);
    app.add_flag("--level-report", opt.levelReport, "Print the totals of every designed level and exit");
    app.add_option("--store", opt.store, "The store whose review page the game opens")
        ->check(CLI::IsMember({"bazaar", "myket"}));
    app.add_option("--screenshot", opt.screenshot, "Window: write the last frame to a PNG file at the end");
    app.add_flag("--dump-frames", opt.dumpFrames, "Window: print the state as one line of JSON after every frame");
    app.add_flag("--stats", opt.stats, "Window: print the frame times on standard error at the end");
    app.add_flag("--no-vsync", opt.noVsync, "Window: do not wait for the display between frames");
    app.add_option("--window", opt.window, "Window: its size in pixels, WxH (default 540x960)");
    app.add_option("--log-level", opt.logLevel, "Lowest log level written: debug, info, warn, error, off")
        ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "warmerge: " << e.what() << "\n" << "Run warmerge --help for the command line.\n";
        return 2;
    }
    Log::SetLevel(opt.logLevel);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Resources::SetRoot(Resources::FindRoot(argc > 0 ? argv[0] : ""));
    Log::Debug("game data from \"{}\"", Resources::Root());
    if (opt.simulate) return RunFightSimulation(*opt.simulate, opt.board, opt.seed, std::cout, std::cerr);
    if (opt.levelReport) return RunLevelReport(std::cout);
    if (!opt.store.empty()) GameConfig::Current().SetStore(opt.store);

    if (opt.headless) return RunHeadless(opt);
#ifdef WARMERGE_HAS_WINDOW
    return RunInWindow(opt);
#else
    return Fail("this build has no window; run it with --headless");
#endif
}
