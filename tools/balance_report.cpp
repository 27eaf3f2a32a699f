// balance_report: reads the attempt lines of warmerge-autoplay campaigns (both kinds of player, any
// seeds) and tells whether the campaign holds what it promises a player:
//   - every level is won within three attempts, by both kinds of player;
//   - the thrifty player (who never watches an advert) never needs one;
//   - from level 4 on, the board the thrifty player won with two levels earlier loses the level (played
//     again in the game's own fight) in most of its campaigns (two of three seeds: the median player),
//     so that no level is a walk-over on the designed curve. Late in the campaign the chests' luck
//     spreads the seeds' boards by more than two levels' progress (one seed's old board is as strong
//     as another's board of now), so the promise is made for the median player, and the levels where
//     the old board loses in every campaign are given as a figure;
//   - the enemy grows without a step that jumps out, every tenth level a peak and the next a breather.
// For the player who watches adverts it tells how many levels its board of two levels earlier still
// wins: a figure, not a promise, since that player's board outgrows the curve and stops growing once
// it is full of soldiers that cannot merge, so its board of two levels earlier is its board of now.
// It writes the per-level table (markdown) and a PNG plot of the curve with PLplot.
//
//     balance_report [--table FILE.md] [--plot FILE.png] RUN.jsonl...
// Exit status 1 when a promise is broken, 2 for unreadable input.
#include <fmt/format.h>
#include <plstream.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Log.h"
#include "scenes/AutoplayCampaign.h"
#include "scenes/FightSimulator.h"

namespace {
constexpr int kLevels = LevelManager::kLevelCount;
constexpr int kMostAttempts = 3;
// Between peaks and breathers, one level's enemy stays within these factors of the one before.
constexpr double kSmallestStep = 0.85;
constexpr double kLargestStep = 1.25;
// Levels 1 to 3 are the tutorial's, a soldier more each, and level 4 the first that the player's own
// recruits fight: the steps are checked from level 5 on.
constexpr int kFirstStepChecked = 5;
// The player whose boards the walk-over promise is made for.
const std::string kCurvePolicy = "thrifty";

struct LevelPlay {
    int attempts = 0;
    int coinsBefore = 0;  // when the level first showed
    int adverts = 0;
    double enemyHealth = 0;
    double playerHealth = 0;  // of the winning attempt
    std::string board;        // the winning board
    bool won = false;
};

struct Run {
    std::string policy;
    std::uint64_t seed = 0;
    std::string file;
    std::map<int, LevelPlay> levels;
};

std::optional<Run> ReadRun(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    Run run;
    run.file = path;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty()) continue;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) {
            error = fmt::format("{}:{}: not a JSON line", path, lineNumber);
            return std::nullopt;
        }
        if (j.contains("summary")) {
            run.policy = j["summary"].value("policy", "");
            run.seed = j["summary"].value("seed", std::uint64_t{0});
            continue;
        }
        if (!j.contains("level") || !j.contains("attempt") || !j.contains("result")) {
            error = fmt::format("{}:{}: an attempt line needs level, attempt and result", path, lineNumber);
            return std::nullopt;
        }
        LevelPlay& p = run.levels[j["level"].get<int>()];
        if (p.attempts == 0) p.coinsBefore = j.value("coinsBefore", 0);
        p.attempts = std::max(p.attempts, j["attempt"].get<int>());
        p.adverts += j.value("adverts", 0);
        p.enemyHealth = j.value("enemyHealth", 0.0);
        if (j["result"] == "win") {
            p.won = true;
            p.playerHealth = j.value("playerHealth", 0.0);
            p.board = j.value("board", "");
        }
    }
    if (run.policy.empty()) {
        error = path + ": no summary line (the campaign did not finish)";
        return std::nullopt;
    }
    return run;
}

std::string Levels(const std::vector<int>& levels) { return AutoplayCampaign::LevelRuns(levels); }

void Plot(const std::string& path, const std::vector<Run>& runs, const std::vector<double>& enemy) {
    plstream pls;
    pls.sdev("pngcairo");
    pls.sfnam(path.c_str());
    pls.spage(0, 0, 1400, 800, 0, 0);
    pls.scolbg(255, 255, 255);
    pls.scol0(1, 0, 0, 0);      // axes and text
    pls.scol0(2, 200, 40, 40);  // the enemy
    pls.scol0(3, 40, 90, 200);  // the thrifty player
    pls.scol0(4, 30, 150, 60);  // the player who watches adverts
    pls.scol0(5, 230, 140, 0);  // levels that took more than one attempt
    pls.init();
    double top = 1;
    for (double e : enemy) top = std::max(top, e);
    for (const Run& r : runs)
        for (const auto& [level, p] : r.levels) top = std::max(top, p.playerHealth);
    pls.col0(1);
    pls.env(1, kLevels, 1, std::ceil(std::log10(top)) + 0.1, 0, 20);
    pls.lab("level", "total health at the fight's start", "The campaign as the reference player meets it");
    std::vector<PLFLT> x, y;
    for (int l = 1; l <= kLevels; ++l)
        if (enemy[l] > 0) {
            x.push_back(l);
            y.push_back(std::log10(enemy[l]));
        }
    pls.col0(2);
    pls.width(2);
    pls.line(static_cast<PLINT>(x.size()), x.data(), y.data());
    for (const Run& r : runs) {
        std::vector<PLFLT> ax, ay, mx, my;
        for (const auto& [level, p] : r.levels) {
            if (p.playerHealth <= 0 || level > kLevels) continue;
            ax.push_back(level);
            ay.push_back(std::log10(p.playerHealth));
            if (p.attempts > 1) {
                mx.push_back(level);
                my.push_back(std::log10(p.playerHealth));
            }
        }
        pls.col0(r.policy == "thrifty" ? 3 : 4);
        pls.width(1);
        pls.line(static_cast<PLINT>(ax.size()), ax.data(), ay.data());
        if (!mx.empty()) {
            pls.col0(5);
            pls.poin(static_cast<PLINT>(mx.size()), mx.data(), my.data(), 4);
        }
    }
    // The key stands in the lower right, which the curves, rising from the first levels, never reach.
    pls.schr(0, 0.9);
    pls.col0(2);
    pls.mtex("b", -8.0, 0.97, 1.0, "enemy army");
    pls.col0(3);
    pls.mtex("b", -6.5, 0.97, 1.0, "thrifty player's army (each seed)");
    pls.col0(4);
    pls.mtex("b", -5.0, 0.97, 1.0, "advert-watching player's army (each seed)");
    pls.col0(5);
    pls.mtex("b", -3.5, 0.97, 1.0, "o  a level that took more than one attempt");
}
}  // namespace

int main(int argc, char** argv) {
    Log::Init();
    Log::SetLevel("error");
    CLI::App app{"The balance report of warmerge-autoplay campaigns"};
    std::vector<std::string> files;
    std::string tablePath, plotPath;
    app.add_option("runs", files, "attempt lines of finished campaigns")->required();
    app.add_option("--table", tablePath, "write the per-level table (markdown) here");
    app.add_option("--plot", plotPath, "write the plot of the curve (PNG) here");
    CLI11_PARSE(app, argc, argv);
    Resources::SetRoot(Resources::FindRoot(argc > 0 ? argv[0] : ""));

    std::vector<Run> runs;
    for (const std::string& f : files) {
        std::string error;
        auto run = ReadRun(f, error);
        if (!run) {
            std::cerr << "balance_report: " << error << '\n';
            return 2;
        }
        runs.push_back(std::move(*run));
    }

    bool broken = false;
    std::vector<double> enemy(kLevels + 2, 0.0);
    for (const Run& r : runs)
        for (const auto& [level, p] : r.levels)
            if (level <= kLevels) enemy[level] = p.enemyHealth;

    // Three attempts at most, and no advert for the thrifty player.
    for (const Run& r : runs) {
        std::vector<int> walls, retried, missing, adverts;
        for (int l = 1; l <= kLevels; ++l) {
            auto it = r.levels.find(l);
            if (it == r.levels.end() || !it->second.won) {
                missing.push_back(l);
                continue;
            }
            if (it->second.attempts > kMostAttempts) walls.push_back(l);
            if (it->second.attempts > 1 && it->second.attempts <= kMostAttempts) retried.push_back(l);
            if (r.policy == "thrifty" && it->second.adverts > 0) adverts.push_back(l);
        }
        // A level lost and then won within the attempts a player is allowed keeps the promise.
        std::cout << fmt::format(
            "{} seed {}: levels not won: {}; more than {} attempts: {}; won within {} after a loss: {}", r.policy,
            r.seed, missing.empty() ? std::string("none") : Levels(missing), kMostAttempts, Levels(walls),
            kMostAttempts, Levels(retried));
        if (r.policy == "thrifty") std::cout << "; adverts watched at: " << Levels(adverts);
        std::cout << '\n';
        broken = broken || !missing.empty() || !walls.empty() || !adverts.empty();
    }

    // The board of two levels earlier, played again at the level: for the thrifty player it must lose
    // in most campaigns; for the other it is counted.
    std::map<std::pair<int, std::string>, bool> played;
    std::map<std::string, std::map<int, int>> walkOvers;  // policy → level → runs whose old board still wins
    std::map<std::string, int> campaigns;                 // policy → its runs
    int levelsTried = 0;
    for (const Run& r : runs) {
        ++campaigns[r.policy];
        std::vector<int> won;
        int tried = 0;
        for (int l = 4; l <= kLevels; ++l) {
            auto earlier = r.levels.find(l - 2);
            if (earlier == r.levels.end() || earlier->second.board.empty()) continue;
            ++tried;
            const auto key = std::make_pair(l, earlier->second.board);
            auto found = played.find(key);
            if (found == played.end()) {
                std::string error;
                const auto board = FightSimulator::ParseBoard(earlier->second.board, &error);
                const auto fight = board ? FightSimulator::Run(l, *board, r.seed, &error) : std::nullopt;
                if (!fight) {
                    std::cerr << "balance_report: level " << l << ": " << error << '\n';
                    return 2;
                }
                found = played.emplace(key, fight->won).first;
            }
            if (found->second) {
                ++walkOvers[r.policy][l];
                won.push_back(l);
            }
        }
        levelsTried = std::max(levelsTried, tried);
        if (r.policy == kCurvePolicy) {
            std::cout << fmt::format("{} seed {}: the board of two levels earlier wins at: {}\n", r.policy, r.seed,
                                     Levels(won));
        } else {
            std::cout << fmt::format(
                "{} seed {}: its board of two levels earlier still wins {} of {} levels (a figure, not a promise: "
                "that board outgrows the curve and stops growing once full)\n",
                r.policy, r.seed, won.size(), tried);
        }
    }
    if (const auto thrifty = campaigns.find(kCurvePolicy); thrifty != campaigns.end()) {
        // A walk-over for the median player: the old board wins in at least half of the campaigns.
        const int n = thrifty->second;
        std::vector<int> medianWalkOvers;
        int lostEverywhere = 0;
        for (int l = 4; l <= kLevels; ++l) {
            const auto w = walkOvers[kCurvePolicy].find(l);
            const int wins = w == walkOvers[kCurvePolicy].end() ? 0 : w->second;
            if (2 * wins >= n) medianWalkOvers.push_back(l);
            if (wins == 0) ++lostEverywhere;
        }
        std::cout << fmt::format(
            "{}: the board of two levels earlier wins in at least half of the {} campaigns (a walk-over for the "
            "median player) at: {}; it loses in all {} at {} of {} levels\n",
            kCurvePolicy, n, Levels(medianWalkOvers), n, lostEverywhere, levelsTried);
        broken = broken || !medianWalkOvers.empty();
    }

    // The curve: peaks, breathers and no step that jumps out.
    std::vector<int> flatPeaks, noBreather, jumps;
    for (int l = kFirstStepChecked; l <= kLevels; ++l) {
        if (enemy[l] <= 0 || enemy[l - 1] <= 0) continue;
        const double step = enemy[l] / enemy[l - 1];
        if (l % 10 == 0) {
            if (step <= 1.0) flatPeaks.push_back(l);
        } else if (l % 10 == 1) {
            if (step >= 1.0) noBreather.push_back(l);
        } else if (step < kSmallestStep || step > kLargestStep) {
            jumps.push_back(l);
        }
    }
    std::cout << fmt::format(
        "the enemy from level {} on: peaks no higher than the level before: {}; no breather after a peak: {}; "
        "steps beyond x{} to x{}: {}\n",
        kFirstStepChecked, Levels(flatPeaks), Levels(noBreather), kSmallestStep, kLargestStep, Levels(jumps));
    broken = broken || !flatPeaks.empty() || !noBreather.empty() || !jumps.empty();

    if (!tablePath.empty()) {
        std::ofstream out(tablePath);
        std::set<std::string> policies;
        for (const Run& r : runs) policies.insert(r.policy);
        out << "| level | enemy health |";
        for (const std::string& p : policies) out << ' ' << p << ": attempts | army health | coins |";
        for (const std::string& p : policies) out << ' ' << p << ": old board wins |";
        out << "\n|---:|---:|";
        for (std::size_t i = 0; i < policies.size(); ++i) out << "---:|---:|---:|";
        for (std::size_t i = 0; i < policies.size(); ++i) out << "---:|";
        out << "\n";
        for (int l = 1; l <= kLevels; ++l) {
            out << "| " << l << " | " << std::lround(enemy[l]) << " |";
            for (const std::string& policy : policies) {
                int most = 0, n = 0;
                double health = 0, coins = 0;
                for (const Run& r : runs) {
                    auto it = r.levels.find(l);
                    if (r.policy != policy || it == r.levels.end()) continue;
                    most = std::max(most, it->second.attempts);
                    health += it->second.playerHealth;
                    coins += it->second.coinsBefore;
                    ++n;
                }
                if (n == 0) {
                    out << " | | |";
                    continue;
                }
                out << ' ' << most << " | " << std::lround(health / n) << " | " << std::lround(coins / n) << " |";
            }
            for (const std::string& policy : policies) {
                int n = 0;
                for (const Run& r : runs) n += r.policy == policy ? 1 : 0;
                const auto& counts = walkOvers[policy];
                const auto w = counts.find(l);
                out << ' ' << (l < 4 ? std::string() : fmt::format("{}/{}", w == counts.end() ? 0 : w->second, n))
                    << " |";
            }
            out << '\n';
        }
    }
    if (!plotPath.empty()) Plot(plotPath, runs, enemy);
    std::cout << (broken ? "balance_report: a promise is broken\n" : "balance_report: every promise holds\n");
    return broken ? 1 : 0;
}
