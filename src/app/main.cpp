// warmerge: the game's executable and its command line.

#include <atomic>
#include <cstdio>
#include <csignal>
#include <signal.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/PlayerSave.h"
#include "platform/assets/Resources.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/ScenarioSource.h"
#include "platform/app/ServiceSet.h"
#include "platform/device/RecordingNetworkReachability.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "scenes/AssetCheck.h"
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
// SIGINT and SIGTERM end the run at the end of the frame in progress, the save committed.
std::atomic<bool> g_stop{false};
std::atomic<int> g_signal{0};
void OnSignal(int number) {
    g_signal = number;
    g_stop = true;
}
using Options = CommandLine;

int Fail(const std::string& message) {
    std::cerr << "warmerge: " << message << '\n';
    return 2;
}

int RunHeadless(const Options& opt) {
    // A script file is checked whole before the saved state is opened: a bad line touches nothing.
    std::unique_ptr<ScenarioSource> script;
    if (opt.script) {
        std::string error;
        script = ScenarioRunner::OpenScript(*opt.script, &GameSession::RegisterCommands, error);
        if (!script) return Fail(error);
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
        runner.SetStop(&g_stop);

        std::string error;
        const bool ok = !script || runner.RunSource(*script, error);
        if (!ok) {
            std::cerr << "warmerge: " << (*opt.script == "-" ? std::string("script") : *opt.script) << ": " << error
                      << '\n';
            status = 2;
        } else {
            if (opt.frames) {
                for (long i = 0; i < *opt.frames && !g_stop && !session.ended(); ++i) session.StepFrame();
            } else if (!opt.script) {
                // Without frames or a script a headless game runs until it is stopped.
                while (!g_stop && !session.ended()) session.StepFrame();
            }
            if (opt.dump && !g_stop) runner.WriteDump();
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
    w.sizeGiven = !opt.window.empty();
    if (w.sizeGiven && (std::sscanf(opt.window.c_str(), "%dx%d%c", &w.width, &w.height, &extra) != 2 || w.width < 64 ||
                        w.height < 64 || w.width > 8192 || w.height > 8192))
        return Fail("--window takes a size such as 540x960, not \"" + opt.window + "\"");
    if (!opt.safeArea.empty() &&
        (std::sscanf(opt.safeArea.c_str(), "%d,%d%c", &w.safeTop, &w.safeBottom, &extra) != 2 || w.safeTop < 0 ||
         w.safeBottom < 0 || w.safeTop > 4096 || w.safeBottom > 4096))
        return Fail("--safe-area takes TOP,BOTTOM in pixels such as 90,60, not \"" + opt.safeArea + "\"");
    w.gles = opt.gles;
    w.frames = opt.frames;
    w.script = opt.script.value_or("");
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
    game.atHome = &GameSession::AtHome;
    const bool scripted = opt.script.has_value();
    game.services = [&set, scripted](SceneServices& s, const std::string& folder) {
        // A scripted window keeps the scenarios' advert timings; a player gets a player's.
        set = ServiceSet::Window(folder, !scripted);
        // A scripted window run reports the network its scenario sets, as a headless one does.
        if (scripted) set->network = std::make_unique<RecordingNetworkReachability>();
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
    if (const auto status = CommandLine::Parse(argc, argv, opt, std::cout, std::cerr)) return *status;
    Log::SetLevel(opt.logLevel);
    // Without SA_RESTART, so that a wait for input is cut short at once.
    struct sigaction onSignal {};
    onSignal.sa_handler = OnSignal;
    sigemptyset(&onSignal.sa_mask);
    sigaction(SIGINT, &onSignal, nullptr);
    sigaction(SIGTERM, &onSignal, nullptr);

    Resources::SetRoot(Resources::FindRoot(argc > 0 ? argv[0] : ""));
    Log::Debug("game data from \"{}\"", Resources::Root());
    if (opt.simulate)
        return RunFightSimulation(*opt.simulate, opt.board, opt.seed, std::cout, std::cerr, /*processEndsAfter=*/true);
    if (opt.levelReport) return RunLevelReport(std::cout);
    if (opt.checkAssets) return AssetCheck::Run(std::cout, std::cerr);
    if (!opt.store.empty()) GameConfig::Current().SetStore(opt.store);

#ifdef WARMERGE_HAS_WINDOW
    int status = opt.headless ? RunHeadless(opt) : RunInWindow(opt);
#else
    int status = opt.headless ? RunHeadless(opt) : Fail("this build has no window; run it with --headless");
#endif
    // A run cut short by a signal did not finish what it was asked, whatever it had done so far.
    if (status == 0 && g_signal != 0) status = 128 + g_signal;
    return status;
}
