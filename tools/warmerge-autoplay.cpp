// warmerge-autoplay: the reference player plays the campaign in the real game scene, headless, from
// a first run, through the same clicks and drags a finger gives. One JSON line a level attempt and a
// summary line on standard output; a progress bar on standard error when that is a terminal. The
// save lives in a data folder of its own, so a campaign stopped (Ctrl+C) goes on where it was.
//
//     warmerge-autoplay [--levels N] [--policy thrifty|adverts] [--seed N] [--data-dir DIR]
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/DataFolder.h"
#include "platform/app/PlayerSave.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Log.h"
#include "scenes/AutoplayCampaign.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

// A level gets this many tries before the campaign is called stuck there: a wall.
constexpr int kMostAttempts = 50;

// The campaign's own bookkeeping beside the game's save: the tries of the level in progress and the
// totals so far, so that a resumed campaign numbers its attempts as if it had never stopped.
struct Campaign {
    int attempt = 0;  // tries of the current level so far
    int level = 0;    // the level those tries were made at
    int levelsWon = 0;
    int attempts = 0;
    int adverts = 0;

    static std::string PathIn(const std::string& folder) { return folder + "/autoplay.json"; }
    void Load(const std::string& folder) {
        std::ifstream in(PathIn(folder));
        if (!in) return;
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) return;
        attempt = j.value("attempt", 0);
        level = j.value("level", 0);
        levelsWon = j.value("levelsWon", 0);
        attempts = j.value("attempts", 0);
        adverts = j.value("adverts", 0);
    }
    bool Save(const std::string& folder) const {
        const std::string path = PathIn(folder), part = path + ".part";
        {
            std::ofstream out(part, std::ios::trunc);
            out << nlohmann::json{{"attempt", attempt},
                                  {"level", level},
                                  {"levelsWon", levelsWon},
                                  {"attempts", attempts},
                                  {"adverts", adverts}}
                       .dump()
                << '\n';
            if (!out) return false;
        }
        std::error_code ec;
        std::filesystem::rename(part, path, ec);
        return !ec;
    }
};

void DrawProgress(int level, int levels, const Campaign& c) {
    constexpr int kWidth = 40;
    const int done = std::clamp((level - 1) * kWidth / std::max(1, levels), 0, kWidth);
    std::fprintf(stderr, "\r[%s%s] level %d/%d  attempts %d  adverts %d ", std::string(done, '#').c_str(),
                 std::string(kWidth - done, '.').c_str(), std::min(level, levels), levels, c.attempts, c.adverts);
    std::fflush(stderr);
}
}  // namespace

int main(int argc, char** argv) {
    Log::Init();
    CLI::App app{"The reference player: plays the campaign headless and prints one JSON line a level attempt"};
    int levels = 300;
    std::string policyText = "thrifty";
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string logLevel = "warn";
    app.add_option("--levels", levels, "play until this level is won")->check(CLI::Range(1, 100000));
    app.add_option("--policy", policyText, "thrifty (never watches an advert) or adverts")
        ->check(CLI::IsMember({"thrifty", "adverts"}));
    app.add_option("--seed", seed, "seed of the game's random numbers");
    app.add_option("--data-dir", dataDir, "folder of the campaign's save (default: one per policy and seed)")
        ->check([](const std::string& s) { return s.empty() ? std::string("must not be empty") : std::string(); });
    app.add_option("--log-level", logLevel, "debug, info, warn, error or off")
        ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;
    }
    Log::SetLevel(logLevel);
    const ReferencePlayer::Policy policy = *ReferencePlayer::ParsePolicy(policyText);
    if (dataDir.empty()) dataDir = DataFolder::Default() + "-autoplay/" + policyText + "-" + std::to_string(seed);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Resources::SetRoot(Resources::FindRoot(argc > 0 ? argv[0] : ""));

    std::string error;
    std::unique_ptr<PlayerSave> save = PlayerSave::Open(dataDir, error);
    if (!save) {
        std::cerr << "warmerge-autoplay: " << error << '\n';
        return 2;
    }
    Campaign campaign;
    campaign.Load(dataDir);
    const bool bar = isatty(STDERR_FILENO) != 0;
    const auto wallStart = std::chrono::steady_clock::now();
    int status = 0;
    {
        const std::optional<int> shownAtEnd = AutoplayCampaign::Play(
            policy, seed, levels, dataDir, &g_stop, std::cout,
            [&](int level) {
                if (campaign.level != level) {
                    campaign.level = level;
                    campaign.attempt = 0;
                }
                if (campaign.attempt >= kMostAttempts) {
                    std::cerr << "warmerge-autoplay: level " << level << " was not won in " << kMostAttempts
                              << " attempts\n";
                    status = 1;
                    return false;
                }
                if (bar) DrawProgress(level, levels, campaign);
                return true;
            },
            [&](const ReferencePlayer::Attempt& attempt) {
                ++campaign.attempt;
                ++campaign.attempts;
                campaign.adverts += attempt.adverts;
                if (attempt.won) ++campaign.levelsWon;
                std::cout << ReferencePlayer::ToJson(attempt, campaign.attempt).dump() << '\n';
                std::cout.flush();
                if (!campaign.Save(dataDir)) {
                    std::cerr << "warmerge-autoplay: cannot write " << Campaign::PathIn(dataDir) << '\n';
                    status = 1;
                    return false;
                }
                return true;
            },
            error);
        if (!shownAtEnd) {
            std::cerr << "\nwarmerge-autoplay: " << error << '\n';
            status = 1;
        }
        if (bar) {
            DrawProgress(shownAtEnd.value_or(campaign.level), levels, campaign);
            std::fputc('\n', stderr);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    nlohmann::ordered_json summary;
    summary["policy"] = policyText;
    summary["seed"] = seed;
    summary["levelsWon"] = campaign.levelsWon;
    summary["attempts"] = campaign.attempts;
    summary["adverts"] = campaign.adverts;
    summary["wallSeconds"] = std::round(wall * 100.0) / 100.0;
    std::cout << nlohmann::ordered_json{{"summary", summary}}.dump() << '\n';

    std::string lost;
    if (!save->Close(lost)) {
        std::cerr << "warmerge-autoplay: " << lost << '\n';
        if (status == 0) status = 1;
    }
    if (status == 0 && g_stop) status = 130;
    return status;
}
