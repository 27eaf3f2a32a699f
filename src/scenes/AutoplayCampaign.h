#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/ReferencePlayer.h"

// The reference player's campaign in a game of its own: the game scene headless, with the game's luck
// from a seed and the outside services of a headless game kept in a data folder, played attempt by
// attempt from whatever level the save there shows. The player's store must already be open on that
// folder (PlayerSave), so that a campaign stopped goes on where it was.
class AutoplayCampaign {
public:
    AutoplayCampaign() = delete;

    // Before each attempt, with the level the game shows: false ends the campaign there.
    using BeforeAttempt = std::function<bool(int level)>;
    // After each attempt: false ends the campaign.
    using AfterAttempt = std::function<bool(const ReferencePlayer::Attempt& attempt)>;

    // Plays until level `levels` is won, a callback says stop or `stop` is raised. The level shown at
    // the end; nothing, with the reason in error, when the game stops answering as a player expects.
    // What the scenario runner says goes to `log`.
    static std::optional<int> Play(ReferencePlayer::Policy policy, std::uint64_t seed, int levels,
                                   const std::string& dataFolder, const std::atomic<bool>* stop, std::ostream& log,
                                   const BeforeAttempt& before, const AfterAttempt& after, std::string& error);

    // A whole campaign from a first run, to level `levels` won, in a data folder of its own that is
    // taken away afterwards: every attempt in order. The content tools play the reference player's
    // campaigns with it. Nothing, with the reason in error, when the save cannot be made, the game
    // stops answering or a level is not won in mostAttempts tries.
    static std::optional<std::vector<ReferencePlayer::Attempt>> PlayFromFirstRun(ReferencePlayer::Policy policy,
                                                                                 std::uint64_t seed, int levels,
                                                                                 int mostAttempts, std::string& error);

    // Levels in runs, as the content tools report them: "6 to 9, 12, 15 to 300", or "none".
    static std::string LevelRuns(const std::vector<int>& levels);
};
