/*
 * Drives a headless GameSession through a ScenarioRunner, with a ReferencePlayer making the
 * attempts. Play is the loop itself and leaves the save to its caller; PlayFromFirstRun opens a
 * save in a fresh temporary folder, uses Play's callbacks to collect attempts and count tries,
 * then closes the save and deletes the folder. A stop or a callback's refusal still makes Play
 * return a level; an empty result means failure.
 */
#include "scenes/AutoplayCampaign.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/app/PlayerSave.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/ServiceSet.h"
#include "scenes/GameSession.h"

std::optional<int> AutoplayCampaign::Play(ReferencePlayer::Policy policy, std::uint64_t seed, int levels,
                                          const std::string& dataFolder, const std::atomic<bool>* stop,
                                          std::ostream& log, const BeforeAttempt& before, const AfterAttempt& after,
                                          std::string& error) {
    // Declared first so that it is destroyed last: the session is built on these services, the
    // runner on the session, the player on the runner.
    std::unique_ptr<ServiceSet> services = ServiceSet::Headless(dataFolder);
    GameSession session(seed, services->services());
    ScenarioRunner runner(session, log);
    GameSession::RegisterCommands(runner);
    runner.SetStop(stop);
    runner.Frames(2);
    ReferencePlayer player(runner, policy);
    while (!runner.stopped() && player.CurrentLevel() <= levels) {
        if (before && !before(player.CurrentLevel())) break;
        const std::optional<ReferencePlayer::Attempt> attempt = player.PlayAttempt(error);
        if (!attempt) {
            // An attempt cut short by the stop flag is an ordinary end, not an error.
            if (runner.stopped()) break;
            error = "level " + std::to_string(player.CurrentLevel()) + ": " + error;
            return std::nullopt;
        }
        if (after && !after(*attempt)) break;
    }
    return player.CurrentLevel();
}

std::optional<std::vector<ReferencePlayer::Attempt>> AutoplayCampaign::PlayFromFirstRun(ReferencePlayer::Policy policy,
                                                                                        std::uint64_t seed, int levels,
                                                                                        int mostAttempts,
                                                                                        std::string& error) {
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "warmerge-campaign-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) {
        error = "cannot make a data folder for the campaign";
        return std::nullopt;
    }
    std::vector<ReferencePlayer::Attempt> attempts;
    bool stuck = false;
    std::optional<int> end;
    {
        std::unique_ptr<PlayerSave> save = PlayerSave::Open(folder, error);
        if (save) {
            std::ostringstream said;
            int level = 0, tries = 0;
            end = Play(
                policy, seed, levels, folder, nullptr, said,
                [&](int shown) {
                    if (shown != level) level = shown, tries = 0;
                    // With mostAttempts 3, three attempts that leave the level unchanged bring
                    // tries to 3 and the fourth is refused; a new level counts from 0 again.
                    stuck = tries >= mostAttempts;
                    return !stuck;
                },
                [&](const ReferencePlayer::Attempt& attempt) {
                    ++tries;
                    attempts.push_back(attempt);
                    return true;
                },
                error);
            std::string lost;
            // Close runs whether or not the play succeeded, but its error is reported only when no
            // earlier one would be overwritten.
            if (!save->Close(lost) && end) {
                error = lost;
                end.reset();
            }
            if (end && stuck) {
                error =
                    "level " + std::to_string(*end) + " was not won in " + std::to_string(mostAttempts) + " attempts";
                end.reset();
            }
        }
    }
    // The save has gone out of scope by now; a removal that fails is put in ec and leaves the
    // result as it is.
    std::filesystem::remove_all(folder, ec);
    if (!end) return std::nullopt;
    return attempts;
}

std::string AutoplayCampaign::LevelRuns(const std::vector<int>& levels) {
    std::string s;
    for (std::size_t i = 0; i < levels.size();) {
        // j moves to the last level of the run starting at i: 6, 7, 8, 9, 12, 13 gives "6 to 9,
        // 12, 13", a pair being listed rather than joined.
        std::size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        s += (s.empty() ? "" : ", ") + std::to_string(levels[i]);
        if (j > i) s += (j == i + 1 ? ", " : " to ") + std::to_string(levels[j]);
        i = j + 1;
    }
    return s.empty() ? "none" : s;
}
