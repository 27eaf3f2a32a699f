// generate_content: writes the game's designed content under the assets folder: the soldier data of
// every kind and level, the five boosters and the 300 levels.
//
//     generate_content [--seed N] [--out DIR] [--jobs N] [--quiet] [--show LEVEL...] [--boards]
//
// The levels are made for the boards that the thrifty reference player (warmerge-autoplay's player,
// who never watches an advert) really attacks with. The generator plays its three campaigns (seeds 1
// to 3) in the game itself, headless, on the content already in the assets folder, and so knows the
// board each campaign attacks every level with. As long as every level is won at the first try those
// boards do not depend on the enemy formations: the rewards follow the level number, the chests the
// game's luck, and a fight plays the same whatever the frame of the attack and draws nothing from the
// game's luck. So for every level from 4 on it searches, in the game's own fight (the fight
// simulator), a formation that the three boards of the level beat keeping a share of their health,
// that the boards the campaigns won with two levels earlier lose (all three where one can be found,
// two always; where a soldier of level 1 is all that tells those boards apart, the soldiers of the
// nearest formations are also stood on other tiles), and whose total health keeps the curve: every
// tenth level a peak above the level before, a breather after it, no other step beyond x0.85 to
// x1.25. Where one campaign's board of the level is the very board that two campaigns won with two
// levels earlier, that campaign is planned to lose its first try and the level is made for the board it
// wins the retry with (see PlannedLoss). Then it plays the campaigns again on what it wrote: they must
// play every level as it was made for, the same boards and every level won at the first try but the
// planned losses (a fixed point), and the player who watches adverts must win every level too; a level
// that one of its boards loses is made again for that board as well.
//
// The same inputs (the seed and a content on which the campaigns play every level as it was made for)
// always give the same files, byte for byte. assets/README.md explains the numbers.
#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "board/SoldierLevels.h"
#include "board/SoldierScriptableObject.h"
#include "board/SoldierType.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/LevelEnemy.h"
#include "core/LevelEnemyGrid.h"
#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Log.h"
#include "scenes/AutoplayCampaign.h"
#include "scenes/FightSimulator.h"
#include "scenes/ReferencePlayer.h"

namespace {
namespace fs = std::filesystem;

constexpr int kRows = LevelEnemyGrid::kRows;
constexpr int kColumns = LevelEnemyGrid::kColumns;
constexpr int kLevelCount = LevelManager::kLevelCount;
using BoardGrid = TileManager::BoardGrid;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// ---------------------------------------------------------------------------------------------
// A small generator of our own, so that a seed gives the same content with any standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer in [a, b).
    int Range(int a, int b) { return b <= a ? a : a + static_cast<int>(Next() % static_cast<std::uint64_t>(b - a)); }
    // A number in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t _state;
};

// ---------------------------------------------------------------------------------------------
// Soldier data. Health and power grow by the same factor per level, so a merged soldier has 2.2
// times the health and power of each of the two it came from: together the two have twice the
// health and twice the power, the merged one more of both, and it does not split its blows.

struct KindDesign {
    double health1;  // at level 1
    double power1;
    double growth;  // per level, of both
};

const KindDesign kWarrior{120, 10, 2.2};
const KindDesign kArcher{40, 12, 2.2};
const KindDesign kDragon{500, 30, 2.2};

const KindDesign& Design(SoldierType kind) {
    switch (kind) {
        case SoldierType::Archer:
            return kArcher;
        case SoldierType::Dragon:
            return kDragon;
        default:
            return kWarrior;
    }
}

// Whole numbers below 1000, three significant digits above: numbers that read well on the cards.
std::int32_t Nice(double v) {
    if (v < 1000.0) return static_cast<std::int32_t>(std::lround(v));
    const double scale = std::pow(10.0, std::floor(std::log10(v)) - 2.0);
    return static_cast<std::int32_t>(std::lround(v / scale) * scale);
}

struct Stats {
    std::int32_t health = 0;
    std::int32_t power = 0;
};

Stats StatsOf(SoldierType kind, int level) {
    const KindDesign& d = Design(kind);
    const double f = std::pow(d.growth, level - 1);
    return {Nice(d.health1 * f), Nice(d.power1 * f)};
}

// ---------------------------------------------------------------------------------------------
// A formation: up to 15 soldiers on a 3 x 5 grid.

struct Soldier {
    SoldierType kind = SoldierType::Null;
    int level = 1;
};

using Grid = std::array<std::array<Soldier, kColumns>, kRows>;

struct Totals {
    double health = 0;
    double power = 0;
};

// The kind and level on a tile, whether of a formation or of a player's board.
std::pair<SoldierType, int> KindAndLevel(const Soldier& s) { return {s.kind, s.level}; }
std::pair<SoldierType, int> KindAndLevel(const SoldierValue& s) { return {s.soldierType, s.soldierLevel}; }

// The health and power of everything standing on a grid: an enemy formation or a player's board.
template <typename Cells>
Totals TotalsOf(const Cells& grid) {
    Totals t;
    for (const auto& row : grid)
        for (const auto& cell : row)
            if (const auto [kind, level] = KindAndLevel(cell); kind != SoldierType::Null) {
                const Stats st = StatsOf(kind, level);
                t.health += st.health;
                t.power += st.power;
            }
    return t;
}

// Columns from the middle outwards: the strongest soldiers stand in the centre.
constexpr std::array<int, kColumns> kCentreOut{2, 1, 3, 0, 4};

// Melee soldiers (Dragons first, then Warriors by level) in front, Archers behind, each from the
// middle of its row outwards; whatever does not fit goes into the middle row, then anywhere free.
Grid Arrange(std::vector<Soldier> soldiers) {
    std::stable_sort(soldiers.begin(), soldiers.end(), [](const Soldier& a, const Soldier& b) {
        auto rank = [](SoldierType k) { return k == SoldierType::Dragon ? 0 : k == SoldierType::Warrior ? 1 : 2; };
        if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
        return a.level > b.level;
    });
    Grid g{};
    auto place = [&g](const Soldier& s, std::initializer_list<int> rows) {
        for (int r : rows)
            for (int c : kCentreOut)
                if (g[r][c].kind == SoldierType::Null) {
                    g[r][c] = s;
                    return true;
                }
        return false;
    };
    for (const Soldier& s : soldiers) {
        const bool melee = s.kind != SoldierType::Archer;
        if (!(melee ? place(s, {0, 1, 2}) : place(s, {2, 1, 0}))) break;
    }
    return g;
}

// ---------------------------------------------------------------------------------------------
// The campaigns: the reference player plays the game from a first run, headless, in a data folder of
// its own, on the content under the assets root.

// The seeds of the game's luck whose campaigns the levels are made for (scripts/balance plays these).
constexpr std::array<std::uint64_t, 3> kCampaignSeeds{1, 2, 3};
constexpr int kSeeds = static_cast<int>(kCampaignSeeds.size());
// A campaign that needs this many tries at one level is stuck there.
constexpr int kMostAttempts = 50;
// The tries a player may need at a level (the balance report's bound): more make the level a wall.
constexpr int kTriesAllowed = 3;

struct CampaignPlay {
    std::vector<BoardGrid> boards;  // by level: the board of its first try
    std::vector<int> attempts;      // by level
    std::vector<BoardGrid> lost;    // by level: the board of a try that lost (when one did)
    // By level: the board that won it, which the campaign has two levels later as its old board (the
    // balance report plays that one again).
    std::vector<BoardGrid> won;
    // By level: every try in order, its result and its board: what the levels were made for.
    std::vector<std::string> tries;
};

std::optional<CampaignPlay> PlayCampaign(ReferencePlayer::Policy policy, std::uint64_t seed, std::string& error) {
    const auto attempts = AutoplayCampaign::PlayFromFirstRun(policy, seed, kLevelCount, kMostAttempts, error);
    if (!attempts) {
        error = fmt::format("the {} campaign of seed {}: {}", ReferencePlayer::ToString(policy), seed, error);
        return std::nullopt;
    }
    CampaignPlay play;
    play.boards.resize(kLevelCount + 1);
    play.attempts.assign(kLevelCount + 1, 0);
    play.lost.resize(kLevelCount + 1);
    play.won.resize(kLevelCount + 1);
    play.tries.resize(kLevelCount + 1);
    for (const ReferencePlayer::Attempt& a : *attempts) {
        if (a.level < 1 || a.level > kLevelCount) continue;
        if (play.attempts[a.level]++ == 0) play.boards[a.level] = a.board;
        (a.won ? play.won : play.lost)[a.level] = a.board;
        play.tries[a.level] += fmt::format("{}{};", a.won ? "won " : "lost ", FightSimulator::FormatBoard(a.board));
    }
    return play;
}

// The three campaigns of a kind of player.
std::optional<std::array<CampaignPlay, kSeeds>> PlayCampaigns(ReferencePlayer::Policy policy, std::string& error) {
    std::array<CampaignPlay, kSeeds> plays;
    for (int s = 0; s < kSeeds; ++s) {
        auto play = PlayCampaign(policy, kCampaignSeeds[s], error);
        if (!play) return std::nullopt;
        plays[s] = std::move(*play);
    }
    return plays;
}

std::string Levels(const std::vector<int>& levels) { return AutoplayCampaign::LevelRuns(levels); }

// Whether two boards hold the same soldiers on the same tiles (an empty tile's level aside).
bool SameSoldiers(const BoardGrid& a, const BoardGrid& b) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const SoldierValue &x = a[r][c], &y = b[r][c];
            if (x.soldierType != y.soldierType ||
                (x.soldierType != SoldierType::Null && x.soldierLevel != y.soldierLevel))
                return false;
        }
    return true;
}

// Where one campaign's board of a level is, tile for tile, the board that two campaigns won with two
// levels earlier, no formation can be beaten by it and not by theirs: the level is no walk-over only if
// that campaign loses its first try there and wins the retry with what the loss pays (a share of the
// win's coins, by the share of the enemy's health it destroyed: a recruit at least, at that stage).
// Three tries are a player's due, so that loss is planned. Only at the last level: anywhere else the
// coins and the luck of the lost try would follow the campaign through every later level.
bool PlannedLoss(const std::array<CampaignPlay, kSeeds>& plays, int level, int campaign) {
    if (level != kLevelCount) return false;
    int alike = 0;
    for (int s = 0; s < kSeeds; ++s)
        if (s != campaign && SameSoldiers(plays[campaign].boards[level], plays[s].won[level - 2])) ++alike;
    return alike >= 2;
}

// ---------------------------------------------------------------------------------------------
// The game's own fight, through the fight simulator: a board against a formation, which stands in
// for the level's own. Many fights are played side by side in worker processes (the game's scene
// keeps one of each of its managers, so one process plays one fight at a time).

struct Trial {
    bool played = false;  // false: the fight could not be played
    bool won = false;
    double playerLeft = 0;  // share of the player's health left at the end
    double enemyLeft = 0;   // share of the enemy's health left at the end
    double seconds = 0;
};

LevelEnemyGrid EnemyGridOf(const Grid& g) {
    auto cells = std::make_shared<std::array<std::array<LevelEnemy, kColumns>, kRows>>();
    std::array<std::array<const LevelEnemy*, kColumns>, kRows> p{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            (*cells)[r][c] = {g[r][c].kind, g[r][c].kind == SoldierType::Null ? 1 : g[r][c].level};
            p[r][c] = &(*cells)[r][c];
        }
    return LevelEnemyGrid(p, cells);
}

struct FightOrder {
    int level = 0;
    const Grid* formation = nullptr;
    const BoardGrid* board = nullptr;
};

Trial Play(const FightOrder& order) {
    std::string error;
    const LevelEnemyGrid grid = EnemyGridOf(*order.formation);
    const auto r = FightSimulator::Run(order.level, *order.board, kCampaignSeeds[0], &error, &grid);
    if (!r) return {};
    const double playerMax = TotalsOf(*order.board).health, enemyMax = TotalsOf(*order.formation).health;
    return {true, r->won, playerMax > 0 ? r->player.health / playerMax : 0.0,
            enemyMax > 0 ? r->enemy.health / enemyMax : 0.0, r->seconds};
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Works out work(0) to work(count - 1), `workers` at a time in worker processes; the results in
// order. A result must be plain data (it is sent back through a pipe). Nothing when a worker could not
// be started or did not finish.
template <typename Result, typename Work>
std::optional<std::vector<Result>> InWorkers(std::size_t count, int workers, const Work& work) {
    static_assert(std::is_trivially_copyable_v<Result>);
    std::vector<Result> results(count);
    workers = std::clamp(workers, 1, std::max(1, static_cast<int>(count / 8)));
    if (workers == 1) {
        for (std::size_t i = 0; i < count; ++i) results[i] = work(i);
        return results;
    }
    struct Record {
        std::uint64_t index;
        Result result;
    };
    std::vector<std::pair<pid_t, int>> children;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return std::nullopt;
        const pid_t pid = fork();
        if (pid < 0) return std::nullopt;
        if (pid == 0) {
            close(fds[0]);
            for (std::size_t i = static_cast<std::size_t>(w); i < count; i += static_cast<std::size_t>(workers)) {
                const Record r{i, work(i)};
                if (!WriteAll(fds[1], &r, sizeof r)) _exit(1);
            }
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        children.emplace_back(pid, fds[0]);
    }
    // The workers' results are read as they come, from every worker at once: a worker whose pipe is
    // full waits for it to be read.
    bool ok = true;
    std::size_t received = 0;
    std::vector<pollfd> open;
    for (const auto& [pid, fd] : children) open.push_back({fd, POLLIN, 0});
    std::vector<std::vector<char>> pending(children.size());
    for (std::size_t left = children.size(); left > 0;) {
        if (poll(open.data(), open.size(), -1) < 0) {
            ok = false;
            break;
        }
        for (std::size_t w = 0; w < open.size(); ++w) {
            if (open[w].fd < 0 || !(open[w].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[8192];
            const ssize_t n = read(open[w].fd, buffer, sizeof buffer);
            if (n <= 0) {
                open[w].fd = -1;
                --left;
                continue;
            }
            std::vector<char>& p = pending[w];
            p.insert(p.end(), buffer, buffer + n);
            std::size_t used = 0;
            for (; p.size() - used >= sizeof(Record); used += sizeof(Record)) {
                Record r;
                std::memcpy(&r, p.data() + used, sizeof r);
                if (r.index < count) results[r.index] = r.result;
                ++received;
            }
            p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
    for (const auto& [pid, fd] : children) {
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    if (!ok || received != count) return std::nullopt;
    return results;
}

// Plays every fight, `workers` at a time; the results in the order of the fights. Nothing when a
// fight could not be played.
std::optional<std::vector<Trial>> PlayAll(const std::vector<FightOrder>& orders, int workers, long& fightsPlayed) {
    fightsPlayed += static_cast<long>(orders.size());
    auto results = InWorkers<Trial>(orders.size(), workers, [&](std::size_t i) { return Play(orders[i]); });
    if (!results) return std::nullopt;
    for (const Trial& t : *results)
        if (!t.played) return std::nullopt;
    return results;
}

// ---------------------------------------------------------------------------------------------
// Level design.

bool IsPeak(int level) { return level % 10 == 0; }
bool IsBreather(int level) { return level % 10 == 1; }

// Between the peaks and breathers, one level's enemy stays within these factors of the one before
// (the balance report's own bounds), judged from level 5: levels 1 to 3 are the tutorial's, a soldier
// more each, and level 4 the first that the player's own recruits fight.
constexpr double kSmallestStep = 0.85;
constexpr double kLargestStep = 1.25;
constexpr int kFirstStepChecked = 5;
// The curve is kept with this much room inside its bounds.
constexpr double kCurveRoom = 1.01;

// The levels before this one are the tutorial's, made by hand.
constexpr int kFirstDesigned = 4;

// A formation is worth most when every board of the level beats it keeping a good share of its
// health and every board of two levels earlier loses to it; a share kept beyond kMarginWanted adds
// nothing, and the third old board losing is worth kAllOldLose of that share.
constexpr double kMarginWanted = 0.25;
constexpr double kAllOldLose = 0.08;
constexpr double kOldKeptWanted = 0.10;
// How much a peak standing high against the level's boards is worth, per share of their health.
constexpr double kPeakHeight = 0.15;

// The fewest soldiers a formation of this level has: four when the designed levels begin, rising
// to eight by level 150.
int SoldierCount(int level) {
    return std::clamp(static_cast<int>(std::lround(2.0 + 1.4 * std::log(level / 3.0))), 2, 8);
}

// Dragons come in the teens; from the twentieth level every peak has one, and ever more levels do.
int DragonCount(int level, Rng& rng) {
    if (level < 13) return 0;
    if (level == 13) return 1;
    if (level < 20) return level == 17 ? 1 : 0;
    if (IsPeak(level)) return level >= 150 ? 2 : 1;
    const double p = level < 60 ? 0.3 : level < 150 ? 0.45 : 0.55;
    if (!rng.Chance(p)) return 0;
    return level >= 100 && rng.Chance(0.3) ? 2 : 1;
}

struct Candidate {
    std::vector<Soldier> soldiers;
    double error = std::numeric_limits<double>::infinity();
};

double Error(const std::vector<Soldier>& soldiers, const Totals& target, int wantedCount) {
    Totals t;
    int archers = 0, melee = 0;
    for (const Soldier& s : soldiers) {
        const Stats st = StatsOf(s.kind, s.level);
        t.health += st.health;
        t.power += st.power;
        (s.kind == SoldierType::Archer ? archers : melee)++;
    }
    if (t.health <= 0 || t.power <= 0) return 1e9;
    double e = std::fabs(std::log(t.health / target.health)) + std::fabs(std::log(t.power / target.power));
    e += 0.015 * std::abs(static_cast<int>(soldiers.size()) - wantedCount);
    // Formations of only one kind read as odd; a mixed army is preferred.
    if (soldiers.size() >= 3 && (archers == 0 || melee == 0)) e += 0.05;
    return e;
}

// The formation whose totals come nearest the target, with about `wantedCount` soldiers of which
// `dragons` are Dragons. Each try improves a starting army one change at a time (a level up or
// down, a change of kind, one more or one fewer) while the totals come nearer.
std::vector<Soldier> Compose(const Totals& target, int wantedCount, int dragons, int maxLevel, Rng& rng,
                             const std::vector<Soldier>& previous) {
    Candidate best;
    const int maxDragon = kMaxDragonLevel;
    // Dragons carry about a third of the army's health.
    int dragonLevel = 1;
    for (int l = 1; l <= maxDragon; ++l)
        if (StatsOf(SoldierType::Dragon, l).health * dragons <= target.health * 0.38) dragonLevel = l;
    // The first try starts from the level before, so that one level grows out of the other; the
    // others start from random soldiers around the level that suits the count.
    for (int attempt = previous.empty() ? 1 : 0; attempt < 12; ++attempt) {
        std::vector<Soldier> s;
        if (attempt == 0) {
            int kept = 0;
            for (const Soldier& p : previous)
                if (p.kind != SoldierType::Dragon) {
                    s.push_back(p);
                } else if (kept < dragons) {
                    s.push_back(p);
                    ++kept;
                }
            for (; kept < dragons; ++kept) s.push_back({SoldierType::Dragon, dragonLevel});
        } else {
            for (int d = 0; d < dragons; ++d) s.push_back({SoldierType::Dragon, dragonLevel});
            const int others = std::max(1, wantedCount - dragons + rng.Range(-1, 2));
            const double healthEach = target.health * (dragons ? 0.62 : 1.0) / others;
            for (int i = 0; i < others; ++i) {
                const SoldierType kind = rng.Chance(0.55) ? SoldierType::Warrior : SoldierType::Archer;
                int level = 1;
                for (int l = 1; l <= maxLevel; ++l)
                    if (StatsOf(kind, l).health <= healthEach * 1.2) level = l;
                s.push_back({kind, level});
            }
        }
        // Levels above what this level allows come down first.
        for (Soldier& x : s) x.level = std::min(x.level, x.kind == SoldierType::Dragon ? maxDragon : maxLevel);
        double error = Error(s, target, wantedCount);
        for (bool improved = true; improved;) {
            improved = false;
            auto consider = [&](std::vector<Soldier> next) {
                if (next.empty() || next.size() > static_cast<std::size_t>(kRows * kColumns)) return;
                const double e = Error(next, target, wantedCount);
                if (e + 1e-12 < error) {
                    error = e;
                    s = std::move(next);
                    improved = true;
                }
            };
            for (std::size_t i = 0; i < s.size(); ++i) {
                const int top = s[i].kind == SoldierType::Dragon ? maxDragon : maxLevel;
                if (s[i].level < top) {
                    auto next = s;
                    next[i].level++;
                    consider(next);
                }
                if (s[i].level > 1) {
                    auto next = s;
                    next[i].level--;
                    consider(next);
                }
                if (s[i].kind != SoldierType::Dragon) {
                    auto next = s;
                    next[i].kind = next[i].kind == SoldierType::Warrior ? SoldierType::Archer : SoldierType::Warrior;
                    consider(next);
                    if (s.size() > 1) {
                        auto fewer = s;
                        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
                        consider(fewer);
                    }
                }
            }
            for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer})
                for (int l = 1; l <= maxLevel; ++l) {
                    auto more = s;
                    more.push_back({kind, l});
                    consider(more);
                }
        }
        if (error < best.error) best = {s, error};
    }
    return best.soldiers;
}

// The boards a level is made for, one a campaign.
struct LevelBoards {
    std::vector<BoardGrid> own;       // the boards that win the level, a campaign each (where it is known)
    std::vector<BoardGrid> old;       // the boards that won the level two earlier, a campaign each: each should lose
    std::vector<BoardGrid> mustWin;   // boards of the player who watches adverts that lost here once
    std::vector<BoardGrid> mustLose;  // the first tries that a campaign is planned to lose (see PlannedLoss)
};

// What a formation does against the boards its level is made for.
struct Judged {
    Grid grid{};
    int variant = 0;  // how it was composed (see Composer)
    double share = 0;
    bool judged = false;  // played against the level's boards
    double health = 0;    // the formation's total health
    int ownWon = 0;       // how many of the level's own boards beat it
    double margin =
        1.0;          // the least share of its health an own board keeps (the enemy's share, negative, where one loses)
    int oldLost = 0;  // how many of the boards of two levels earlier lose to it
    double oldKept = 1.0;  // the least share of its health the enemy keeps against those
    int mustWinLost = 0;   // how many boards that must also win lose to it
    int mustLoseWon = 0;   // how many first tries planned to lose beat it
    double seconds = 0;    // the longest fight of an own board
};

struct LevelDesign {
    std::vector<LevelBoards> boards;              // by level
    std::vector<std::vector<Judged>> candidates;  // by level
    // By level: the candidates as the level's own search left them, before the curve asked for more.
    // That search depends only on the level and its boards, so a design made again for campaigns that
    // play some levels otherwise takes the others' from here.
    std::vector<std::vector<Judged>> searched;
    std::vector<int> chosen;  // by level: the candidate written
    long fights = 0;
    double composeSeconds = 0, fightSeconds = 0, chooseSeconds = 0;

    const Judged& Level(int level) const { return candidates[level][chosen[level]]; }
};

std::string Key(const Grid& g) {
    std::string k;
    for (const auto& row : g)
        for (const Soldier& s : row) k += fmt::format("{}{},", static_cast<int>(s.kind), s.level);
    return k;
}

// Whether the median player's board of two levels earlier beats a formation: fewer than two old boards
// lose to it, or a first try planned to lose (which is the old boards' own board) beats it.
bool IsWalkOver(const Judged& j) { return j.oldLost < 2 || j.mustLoseWon > 0; }

// How good a formation is for its level. A board that must win and loses makes it a wall; fewer than
// two old boards losing makes it a walk-over for most players; then a share of health kept up to
// kMarginWanted, the third old board losing and the old boards losing clearly.
double Value(const Judged& j, int ownCount, int level, double ownHealth) {
    if (j.ownWon < ownCount || j.mustWinLost > 0) return -1000.0 - 100.0 * (ownCount - j.ownWon) + j.margin;
    double v = std::min(j.margin, kMarginWanted) + 0.5 * std::min(j.oldKept, kOldKeptWanted);
    if (j.oldLost < 2) v -= 100.0 * (2 - j.oldLost);
    // A first try planned to lose that wins is a walk-over too (it is the old boards' own board), and
    // the campaign then plays the level otherwise than it was made for.
    v -= 100.0 * j.mustLoseWon;
    if (j.oldLost == kSeeds) v += kAllOldLose;
    // A peak stands high against the level's boards and the level before it low, so that each peak
    // stands above the level before it and above the peak before it.
    if (IsPeak(level) && ownHealth > 0) v += kPeakHeight * std::min(j.health / ownHealth, 1.5);
    if (IsPeak(level + 1) && ownHealth > 0) v -= 0.5 * kPeakHeight * std::min(j.health / ownHealth, 1.5);
    return v;
}

// Whether a level's total health keeps the curve after the level before it.
bool KeepsTheCurve(int level, double health, double before) {
    if (level < kFirstStepChecked || before <= 0) return true;
    const double step = health / before;
    if (IsPeak(level)) return step >= kCurveRoom;
    if (IsBreather(level)) return step <= 1.0 / kCurveRoom;
    return step >= kSmallestStep * kCurveRoom && step <= kLargestStep / kCurveRoom;
}

// The formations tried at a level: armies composed to shares of the totals of the level's boards,
// of a few sizes and mixes (the variants).
class Composer {
public:
    Composer(int level, std::uint64_t seed, const LevelBoards& boards) {
        int tiles = 0, topLevel = 1;
        for (const BoardGrid& b : boards.own) {
            const Totals t = TotalsOf(b);
            _target.health += t.health / static_cast<double>(boards.own.size());
            _target.power += t.power / static_cast<double>(boards.own.size());
            int n = 0;
            for (const auto& row : b)
                for (const SoldierValue& s : row)
                    if (s.soldierType != SoldierType::Null) {
                        ++n;
                        topLevel = std::max<int>(topLevel, s.soldierLevel);
                    }
            tiles = std::max(tiles, n);
        }
        Rng levelRng(seed);
        _dragons = DragonCount(level, levelRng);
        // As many soldiers as the player has on the board, or up to two more, and one more at a peak:
        // an army of the player's own shape. An army of many small soldiers would waste the blows of
        // the player's few strong ones and be harder than its totals say.
        _count =
            std::clamp(std::max(SoldierCount(level), tiles + levelRng.Range(0, 3)) + (IsPeak(level) ? 1 : 0), 2, 13);
        // Enemy Warriors and Archers stay within one level of the player's best soldier.
        _maxLevel = std::min<int>({kMaxWarriorLevel, kMaxArcherLevel, topLevel + 1});
        _seed = levelRng.Next();
        // The teens' Dragons stay: they are the first a player meets.
        _otherDragons = _dragons > 0 ? (level >= 20 ? -1 : 0) : level >= 13 ? 1 : 0;
        // A Dragon more carries much health for its power: a peak can stand high with it.
        _moreDragons = level >= 20 ? 1 : 0;
    }
    static constexpr int kVariants = 9;
    Grid Make(int variant, double share) const {
        struct Variant {
            int extra;         // soldiers more than the plan
            int dragons;       // Dragons more than the plan
            double powerSkew;  // the power wanted against the health
        };
        const std::array<Variant, kVariants> variants{{{0, 0, 1.0},
                                                       {1, 0, 1.0},
                                                       {-1, 0, 1.0},
                                                       {0, 0, 0.85},
                                                       {0, 0, 1.15},
                                                       {0, _otherDragons, 1.0},
                                                       {0, 0, 0.7},
                                                       {0, 0, 1.35},
                                                       {0, _moreDragons, 0.85}}};
        const Variant& v = variants[static_cast<std::size_t>(variant)];
        Rng composeRng(_seed + static_cast<std::uint64_t>(variant));
        const Totals t{_target.health * share, _target.power * share * v.powerSkew};
        return Arrange(
            Compose(t, std::max(1, _count + v.extra), std::max(0, _dragons + v.dragons), _maxLevel, composeRng, {}));
    }

private:
    Totals _target;
    int _dragons = 0, _otherDragons = 0, _moreDragons = 0, _count = 1, _maxLevel = 1;
    std::uint64_t _seed = 0;
};

// The shares tried first, and the step of the finer ones tried where the level's window lies.
constexpr double kLeastShare = 0.30, kMostShare = 1.30, kCoarseStep = 0.10, kFineStep = 0.025;

void AddCandidate(std::vector<Judged>& cs, std::set<std::string>& seen, const Grid& g, int variant, double share) {
    if (!seen.insert(Key(g)).second) return;
    Judged j;
    j.grid = g;
    j.variant = variant;
    j.share = share;
    j.health = TotalsOf(g).health;
    cs.push_back(j);
}

// Plays every candidate of the levels against the boards it has not met yet: first the boards that
// must win and the first tries planned to lose, then the old ones, against the candidates that every
// own board beats.
bool JudgeCandidates(LevelDesign& d, const std::vector<int>& levels, int workers, bool mustWinOnly) {
    const auto start = Clock::now();
    enum class Role { Own, MustLose, MustWin, Old };
    std::vector<FightOrder> orders;
    struct Where {
        int level;
        std::size_t candidate;
        Role role;
    };
    std::vector<Where> where;
    std::vector<std::size_t> orderOf;  // by entry of where: its fight
    for (int level : levels) {
        const LevelBoards& b = d.boards[level];
        std::vector<std::pair<const BoardGrid*, Role>> boards;
        if (!mustWinOnly) {
            for (const BoardGrid& g : b.own) boards.emplace_back(&g, Role::Own);
            for (const BoardGrid& g : b.mustLose) boards.emplace_back(&g, Role::MustLose);
        }
        for (const BoardGrid& g : b.mustWin) boards.emplace_back(&g, Role::MustWin);
        for (std::size_t c = 0; c < d.candidates[level].size(); ++c) {
            if (!mustWinOnly && d.candidates[level][c].judged) continue;
            std::map<std::string, std::size_t> played;  // a board met twice (two campaigns alike) is played once
            for (const auto& [board, role] : boards) {
                const auto [it, fresh] = played.emplace(FightSimulator::FormatBoard(*board), orders.size());
                if (fresh) orders.push_back({level, &d.candidates[level][c].grid, board});
                where.push_back({level, c, role});
                orderOf.push_back(it->second);
            }
        }
    }
    auto results = PlayAll(orders, workers, d.fights);
    if (!results) return false;
    if (mustWinOnly)
        for (int level : levels)
            for (Judged& j : d.candidates[level]) j.mustWinLost = 0;
    for (std::size_t k = 0; k < where.size(); ++k) {
        Judged& j = d.candidates[where[k].level][where[k].candidate];
        const Trial& t = (*results)[orderOf[k]];
        switch (where[k].role) {
            case Role::Own:
                if (t.won) ++j.ownWon;
                j.margin = std::min(j.margin, t.won ? t.playerLeft : -t.enemyLeft);
                j.seconds = std::max(j.seconds, t.seconds);
                break;
            case Role::MustLose:
                if (t.won) ++j.mustLoseWon;
                break;
            case Role::MustWin:
                if (!t.won) ++j.mustWinLost;
                break;
            case Role::Old:
                break;
        }
    }
    if (!mustWinOnly) {
        // The old boards, against the candidates every own board beats.
        orders.clear();
        where.clear();
        orderOf.clear();
        for (int level : levels) {
            const LevelBoards& b = d.boards[level];
            for (std::size_t c = 0; c < d.candidates[level].size(); ++c) {
                if (d.candidates[level][c].judged || d.candidates[level][c].ownWon < static_cast<int>(b.own.size()))
                    continue;
                std::map<std::string, std::size_t> played;
                for (int i = 0; i < static_cast<int>(b.old.size()); ++i) {
                    const auto [it, fresh] = played.emplace(FightSimulator::FormatBoard(b.old[i]), orders.size());
                    if (fresh) orders.push_back({level, &d.candidates[level][c].grid, &b.old[i]});
                    where.push_back({level, c, Role::Old});
                    orderOf.push_back(it->second);
                }
            }
        }
        results = PlayAll(orders, workers, d.fights);
        if (!results) return false;
        for (std::size_t k = 0; k < where.size(); ++k) {
            Judged& j = d.candidates[where[k].level][where[k].candidate];
            const Trial& t = (*results)[orderOf[k]];
            if (!t.won) {
                ++j.oldLost;
                j.oldKept = std::min(j.oldKept, t.enemyLeft);
            }
        }
        for (int level : levels)
            for (Judged& j : d.candidates[level]) j.judged = true;
    }
    d.fightSeconds += SecondsSince(start);
    return true;
}

// Picks a candidate a level, the best together: every level's own worth, and the curve from one
// level to the next. A step out of the curve is worth less than a walk-over (the curve can always be
// kept; a window between two boards cannot always be found), and a wall less than anything; a peak no
// higher than the peak before it is avoided where that costs no walk-over.
void Choose(LevelDesign& d) {
    const auto start = Clock::now();
    constexpr double kOffTheCurve = 300.0;
    // A peak under the one before is only worth avoiding where it costs no walk-over.
    constexpr double kUnderThePeakBefore = 0.5;
    // The least health of each peak: above the peak before it, raised one peak at a time from the
    // first that stays under the one before, as the choice is made again.
    std::vector<double> peakFloor(kLevelCount + 1, 0.0);
    for (int pass = 0; pass <= kLevelCount / 10; ++pass) {
        std::vector<std::vector<double>> best(kLevelCount + 1);
        std::vector<std::vector<int>> from(kLevelCount + 1);
        for (int level = kFirstDesigned; level <= kLevelCount; ++level) {
            const auto& cs = d.candidates[level];
            const int ownCount = static_cast<int>(d.boards[level].own.size());
            double ownHealth = 0;
            for (const BoardGrid& b : d.boards[level].own) ownHealth += TotalsOf(b).health / ownCount;
            best[level].assign(cs.size(), -1e18);
            from[level].assign(cs.size(), -1);
            for (std::size_t c = 0; c < cs.size(); ++c) {
                const double own = Value(cs[c], ownCount, level, ownHealth) -
                                   (cs[c].health <= peakFloor[level] ? kUnderThePeakBefore : 0.0);
                if (level == kFirstDesigned) {
                    best[level][c] = own;
                    continue;
                }
                for (std::size_t p = 0; p < d.candidates[level - 1].size(); ++p) {
                    const double v =
                        best[level - 1][p] + own -
                        (KeepsTheCurve(level, cs[c].health, d.candidates[level - 1][p].health) ? 0.0 : kOffTheCurve);
                    if (v > best[level][c]) {
                        best[level][c] = v;
                        from[level][c] = static_cast<int>(p);
                    }
                }
            }
        }
        int c = static_cast<int>(std::max_element(best[kLevelCount].begin(), best[kLevelCount].end()) -
                                 best[kLevelCount].begin());
        for (int level = kLevelCount; level >= kFirstDesigned; --level) {
            d.chosen[level] = c;
            c = from[level][c];
        }
        int under = 0;
        for (int level = 20; level <= kLevelCount && !under; level += 10)
            if (d.Level(level).health <= d.Level(level - 10).health && peakFloor[level] < d.Level(level - 10).health)
                under = level;
        if (!under) break;
        peakFloor[under] = d.Level(under - 10).health;
    }
    d.chooseSeconds += SecondsSince(start);
}

// The tutorial's three: one Archer for the lone Warrior, one Warrior for the Warrior and Archer, and a
// Warrior with an Archer for the merged Warrior and its Archer; they stand in the middle row, as near
// whichever way the grid faces.
Grid TutorialLevel(int level) {
    const Soldier w1{SoldierType::Warrior, 1}, a1{SoldierType::Archer, 1};
    Grid g{};
    g[1][2] = level == 1 ? a1 : w1;
    if (level == 3) g[2][2] = a1;
    return g;
}

// How many times the formations nearest to a level's window are changed a soldier at a time.
constexpr int kNearRounds = 8;
// How many times the formations nearest to a window still out of reach are tried placed otherwise.
constexpr int kPlacingRounds = 6;
constexpr int kCurveRounds = 6;
constexpr std::size_t kNearest = 4;

std::vector<Soldier> SoldiersOf(const Grid& g) {
    std::vector<Soldier> out;
    for (const auto& row : g)
        for (const Soldier& s : row)
            if (s.kind != SoldierType::Null) out.push_back(s);
    return out;
}

// Adds, for each of the given candidates of a level, the formations that `variants` makes of its grid
// (a list of grids), each once. False when none is new.
template <typename Variants>
bool AddVariants(LevelDesign& d, int level, const std::vector<std::size_t>& from, const Variants& variants) {
    std::vector<Judged>& cs = d.candidates[level];
    std::set<std::string> seen;
    for (const Judged& j : cs) seen.insert(Key(j.grid));
    const std::size_t before = cs.size();
    for (std::size_t f : from) {
        const Grid base = cs[f].grid;  // cs grows below: copied first
        const double share = cs[f].share;
        for (const Grid& g : variants(base)) AddCandidate(cs, seen, g, -1, share);
    }
    return cs.size() > before;
}

// The formations a soldier away from a formation: a soldier a level up or down or of the other kind,
// one fewer (never a Dragon), or a small one more.
std::vector<Grid> Neighbours(const Grid& grid) {
    const std::vector<Soldier> base = SoldiersOf(grid);
    std::vector<Grid> out;
    auto add = [&](const std::vector<Soldier>& s) {
        if (!s.empty() && s.size() <= static_cast<std::size_t>(kRows * kColumns)) out.push_back(Arrange(s));
    };
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int top = MaxSoldierLevel(base[i].kind);
        if (base[i].level > 1) {
            auto m = base;
            m[i].level--;
            add(m);
        }
        if (base[i].level < top) {
            auto m = base;
            m[i].level++;
            add(m);
        }
        if (base[i].kind != SoldierType::Dragon) {
            auto m = base;
            m[i].kind = m[i].kind == SoldierType::Warrior ? SoldierType::Archer : SoldierType::Warrior;
            add(m);
        }
        if (base.size() > 1 && base[i].kind != SoldierType::Dragon) {
            auto m = base;
            m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
            add(m);
        }
    }
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer})
        for (int l = 1; l <= 2; ++l) {
            auto m = base;
            m.push_back({kind, l});
            add(m);
        }
    return out;
}

// The same formation with its soldiers standing elsewhere: two tiles of a row swapped (a soldier
// steps sideways, onto an empty tile too) or two soldiers of one kind and different levels trading
// places between rows. The army stays the same, and so does its place on the curve, while the fight
// changes: where a level's boards and those of two levels earlier are a soldier of level 1 apart,
// whom the first blows fall on decides it.
std::vector<Grid> Placings(const Grid& base) {
    std::vector<Grid> out;
    auto add = [&](int r1, int c1, int r2, int c2) {
        Grid g = base;
        std::swap(g[r1][c1], g[r2][c2]);
        out.push_back(g);
    };
    for (int r = 0; r < kRows; ++r)
        for (int c1 = 0; c1 < kColumns; ++c1)
            for (int c2 = c1 + 1; c2 < kColumns; ++c2)
                if (base[r][c1].kind != SoldierType::Null || base[r][c2].kind != SoldierType::Null) add(r, c1, r, c2);
    for (int i = 0; i < kRows * kColumns; ++i)
        for (int k = i + 1; k < kRows * kColumns; ++k) {
            const Soldier &a = base[i / kColumns][i % kColumns], &b = base[k / kColumns][k % kColumns];
            if (i / kColumns != k / kColumns && a.kind != SoldierType::Null && a.kind == b.kind && a.level != b.level)
                add(i / kColumns, i % kColumns, k / kColumns, k % kColumns);
        }
    return out;
}

bool AddNeighbours(LevelDesign& d, int level, const std::vector<std::size_t>& from) {
    return AddVariants(d, level, from, Neighbours);
}

bool AddPlacings(LevelDesign& d, int level, const std::vector<std::size_t>& from) {
    return AddVariants(d, level, from, Placings);
}

// The formations nearest to a level's window on either side: the hardest ones that every own board
// still beats (most old boards losing, then the least kept), and the easiest ones that most old
// boards lose to but an own board does not beat yet (most own boards winning, then the enemy keeping
// the least). Nothing when the level already has a formation that every own board beats and every old
// board loses to. Only the candidates that `among` allows are looked at.
template <typename Among>
std::vector<std::size_t> NearestToTheWindow(const LevelDesign& d, int level, const Among& among) {
    const std::vector<Judged>& cs = d.candidates[level];
    const int ownCount = static_cast<int>(d.boards[level].own.size());
    std::vector<std::size_t> wins, loses;
    for (std::size_t c = 0; c < cs.size(); ++c) {
        if (!among(cs[c])) continue;
        if (cs[c].ownWon == ownCount && cs[c].oldLost == kSeeds && cs[c].mustLoseWon == 0) return {};
        (cs[c].ownWon == ownCount ? wins : loses).push_back(c);
    }
    std::stable_sort(wins.begin(), wins.end(), [&](std::size_t a, std::size_t b) {
        if (cs[a].oldLost != cs[b].oldLost) return cs[a].oldLost > cs[b].oldLost;
        return cs[a].margin < cs[b].margin;
    });
    std::stable_sort(loses.begin(), loses.end(), [&](std::size_t a, std::size_t b) {
        if (cs[a].ownWon != cs[b].ownWon) return cs[a].ownWon > cs[b].ownWon;
        return cs[a].margin > cs[b].margin;
    });
    std::vector<std::size_t> from(wins.begin(),
                                  wins.begin() + static_cast<std::ptrdiff_t>(std::min(kNearest, wins.size())));
    from.insert(from.end(), loses.begin(),
                loses.begin() + static_cast<std::ptrdiff_t>(std::min(kNearest, loses.size())));
    return from;
}

// Adds the formations a soldier away from those nearest to the level's window. False when the level
// already has a formation that every own board beats and every old board loses to, or nothing new was
// found.
bool NearerFormations(LevelDesign& d, int level) {
    const std::vector<std::size_t> from = NearestToTheWindow(d, level, [](const Judged&) { return true; });
    return !from.empty() && AddNeighbours(d, level, from);
}

// Whether a level has a formation that every own board beats and most old boards lose to: one that
// is no walk-over for the median player.
bool HasNoWalkOver(const LevelDesign& d, int level) {
    const int ownCount = static_cast<int>(d.boards[level].own.size());
    for (const Judged& j : d.candidates[level])
        if (j.ownWon == ownCount && j.mustWinLost == 0 && j.mustLoseWon == 0 && j.oldLost >= 2) return true;
    return false;
}

// The chosen candidate of a level and the next best by their own worth.
std::vector<std::size_t> BestOf(const LevelDesign& d, int level, std::size_t count) {
    const auto& cs = d.candidates[level];
    const int ownCount = static_cast<int>(d.boards[level].own.size());
    double ownHealth = 0;
    for (const BoardGrid& b : d.boards[level].own) ownHealth += TotalsOf(b).health / ownCount;
    std::vector<std::size_t> order(cs.size());
    for (std::size_t c = 0; c < cs.size(); ++c) order[c] = c;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Value(cs[a], ownCount, level, ownHealth) > Value(cs[b], ownCount, level, ownHealth);
    });
    std::vector<std::size_t> out{static_cast<std::size_t>(d.chosen[level])};
    for (std::size_t c : order)
        if (out.size() < count && c != out.front()) out.push_back(c);
    return out;
}

bool SameBoards(const LevelBoards& a, const LevelBoards& b) {
    auto same = [](const std::vector<BoardGrid>& x, const std::vector<BoardGrid>& y) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (FightSimulator::FormatBoard(x[i]) != FightSimulator::FormatBoard(y[i])) return false;
        return true;
    };
    return same(a.own, b.own) && same(a.old, b.old) && same(a.mustLose, b.mustLose) && same(a.mustWin, b.mustWin);
}

// A design for the campaigns' boards: every candidate of every level judged, then chosen. The levels
// whose boards are those of an earlier design (`before`) take its search as it was.
bool DesignLevels(LevelDesign& d, const std::array<CampaignPlay, kSeeds>& thrifty, std::uint64_t seed, int workers,
                  const LevelDesign* before) {
    d.boards.assign(kLevelCount + 1, {});
    d.candidates.assign(kLevelCount + 1, {});
    d.chosen.assign(kLevelCount + 1, 0);
    for (int level = 1; level <= kLevelCount; ++level)
        for (int s = 0; s < kSeeds; ++s) {
            const CampaignPlay& p = thrifty[s];
            LevelBoards& b = d.boards[level];
            if (level >= kFirstDesigned) b.old.push_back(p.won[level - 2]);
            if (level < kFirstDesigned || !PlannedLoss(thrifty, level, s)) {
                b.own.push_back(p.boards[level]);
                continue;
            }
            b.mustLose.push_back(p.boards[level]);
            // The board of the retry is known once the campaign has played the loss; until then the
            // level is made for the loss alone, and the campaign played again shows the retry.
            if (p.attempts[level] > 1) b.own.push_back(p.won[level]);
        }
    // The levels searched here; the others keep the earlier design's search.
    std::vector<int> all;
    for (int level = 1; level <= kLevelCount; ++level)
        if (!before || before->searched.size() != d.boards.size() ||
            !SameBoards(before->boards[level], d.boards[level]))
            all.push_back(level);
    std::vector<bool> searching(kLevelCount + 1, false);
    for (int level : all) searching[level] = true;
    auto start = Clock::now();
    Rng rng(seed);
    std::vector<std::optional<Composer>> composers(kLevelCount + 1);
    std::vector<std::set<std::string>> seen(kLevelCount + 1);
    // The formations wanted, composed side by side and added in the order asked.
    struct Wanted {
        int level, variant;
        double share;
    };
    std::vector<Wanted> wanted;
    auto composeAll = [&](std::vector<Wanted>& asked) {
        start = Clock::now();
        const auto grids = InWorkers<Grid>(asked.size(), workers, [&](std::size_t i) {
            return composers[asked[i].level]->Make(asked[i].variant, asked[i].share);
        });
        if (!grids) return false;
        for (std::size_t i = 0; i < asked.size(); ++i)
            AddCandidate(d.candidates[asked[i].level], seen[asked[i].level], (*grids)[i], asked[i].variant,
                         asked[i].share);
        asked.clear();
        d.composeSeconds += SecondsSince(start);
        return true;
    };
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::uint64_t levelSeed = rng.Next();
        if (!searching[level]) continue;
        if (level < kFirstDesigned) {
            AddCandidate(d.candidates[level], seen[level], TutorialLevel(level), 0, 0);
            continue;
        }
        composers[level].emplace(level, levelSeed, d.boards[level]);
        for (int v = 0; v < Composer::kVariants; ++v)
            for (int i = 0; kLeastShare + kCoarseStep * i <= kMostShare + 1e-9; ++i)
                wanted.push_back({level, v, kLeastShare + kCoarseStep * i});
    }
    if (!composeAll(wanted)) return false;
    if (!JudgeCandidates(d, all, workers, false)) return false;
    std::cerr << fmt::format("  the first formations judged: {} fights so far, {:.0f} s\n", d.fights, d.fightSeconds);
    // Finer shares where each variant's window lies: from a little below the least share at which most
    // old boards lose, and around the greatest share that every own board beats.
    for (int level : all) {
        if (level < kFirstDesigned) continue;
        const int ownCount = static_cast<int>(d.boards[level].own.size());
        for (int v = 0; v < Composer::kVariants; ++v) {
            double lo = kMostShare, hi = kLeastShare;
            for (const Judged& j : d.candidates[level]) {
                if (j.variant != v) continue;
                if (j.ownWon == ownCount) hi = std::max(hi, j.share);
                if (j.ownWon == ownCount && j.oldLost >= 2) lo = std::min(lo, j.share);
            }
            if (lo > hi) lo = hi;
            std::vector<std::pair<double, double>> ranges{{lo - kCoarseStep, lo + 1.5 * kCoarseStep},
                                                          {hi - kCoarseStep, hi + kCoarseStep}};
            for (const auto& [from, to] : ranges)
                for (int i = 0;; ++i) {
                    const double share = std::max(kLeastShare, from) + kFineStep * i;
                    if (share > std::min(kMostShare, to) + 1e-9) break;
                    wanted.push_back({level, v, share});
                }
        }
    }
    if (!composeAll(wanted)) return false;
    if (!JudgeCandidates(d, all, workers, false)) return false;
    std::cerr << fmt::format("  the finer formations judged: {} fights so far, {:.0f} s\n", d.fights, d.fightSeconds);
    // Where no formation yet is beaten by every board of the level and by none of the older ones in
    // all campaigns, the formations nearest to it on either side are changed a soldier at a time.
    for (int round = 0; round < kNearRounds; ++round) {
        start = Clock::now();
        std::vector<int> open;
        for (int level : all)
            if (level >= kFirstDesigned && NearerFormations(d, level)) open.push_back(level);
        d.composeSeconds += SecondsSince(start);
        if (open.empty()) break;
        if (!JudgeCandidates(d, open, workers, false)) return false;
        std::cerr << fmt::format("  nearer formations at {} levels: {} fights so far, {:.0f} s\n", open.size(),
                                 d.fights, d.fightSeconds);
    }
    // Where every formation still leaves the level a walk-over, the nearest ones are tried with their
    // soldiers standing elsewhere, and a soldier away from those.
    for (int round = 0; round < kPlacingRounds; ++round) {
        start = Clock::now();
        std::vector<int> open;
        for (int level : all) {
            if (level < kFirstDesigned || HasNoWalkOver(d, level)) continue;
            const auto from = NearestToTheWindow(d, level, [](const Judged&) { return true; });
            const bool placed = AddPlacings(d, level, from);
            if (AddNeighbours(d, level, from) || placed) open.push_back(level);
        }
        d.composeSeconds += SecondsSince(start);
        if (open.empty()) break;
        if (!JudgeCandidates(d, open, workers, false)) return false;
        std::cerr << fmt::format("  soldiers placed elsewhere at {} levels: {} fights so far, {:.0f} s\n", open.size(),
                                 d.fights, d.fightSeconds);
    }
    for (int level = 1; level <= kLevelCount; ++level)
        if (!searching[level]) d.candidates[level] = before->searched[level];
    d.searched = d.candidates;
    Choose(d);
    // Where the chosen formations leave the curve, a peak stays under the one before or the curve made a
    // walk-over, the best formations there and next to it are changed a soldier at a time, and chosen
    // again.
    for (int round = 0; round < kCurveRounds; ++round) {
        start = Clock::now();
        std::set<int> open;
        for (int level = kFirstStepChecked; level <= kLevelCount; ++level) {
            const double h = d.Level(level).health;
            const bool underPeak = IsPeak(level) && level >= 20 && h <= d.Level(level - 10).health;
            const bool walkOver = IsWalkOver(d.Level(level));
            if (KeepsTheCurve(level, h, d.Level(level - 1).health) && !underPeak && !walkOver) continue;
            for (int l : {level - 1, level, level + 1})
                if (l >= kFirstDesigned && l <= kLevelCount && (l <= level || walkOver) &&
                    AddNeighbours(d, l, BestOf(d, l, kNearest)))
                    open.insert(l);
            // A walk-over chosen for the curve's sake: the formations that keep the curve with the levels
            // beside it, nearest to the window, placed otherwise.
            if (walkOver) {
                const bool last = level == kLevelCount;
                const double before = d.Level(level - 1).health, after = last ? 0.0 : d.Level(level + 1).health;
                const auto keeps = [&](const Judged& j) {
                    return KeepsTheCurve(level, j.health, before) &&
                           (last || KeepsTheCurve(level + 1, after, j.health));
                };
                if (AddPlacings(d, level, NearestToTheWindow(d, level, keeps))) open.insert(level);
            }
        }
        d.composeSeconds += SecondsSince(start);
        if (open.empty()) break;
        if (!JudgeCandidates(d, std::vector<int>(open.begin(), open.end()), workers, false)) return false;
        Choose(d);
        std::cerr << fmt::format("  the curve mended at {} levels: {} fights so far, {:.0f} s\n", open.size(), d.fights,
                                 d.fightSeconds);
    }
    return true;
}
// ---------------------------------------------------------------------------------------------
// Boosters: the same strike on every enemy soldier, differing in strength, unlock level and price.
// A value is the share of the enemy army's total health (in percent) dealt to each soldier, at most
// half of that soldier's own health; a price factor times the average next recruit price is the
// cost of upgrading from that level.

struct BoosterDesign {
    const char* name;
    const char* sprite;
    int unlockLevel;
    std::array<double, 5> values;
    std::array<double, 5> upgradePrice;
};

const std::array<BoosterDesign, 5> kBoosters = {{
    {"Arrow Rain", "BoosterArrowRain", 5, {1.0, 1.5, 2.0, 2.5, 3.0}, {1.5, 2.5, 4.0, 6.0, 9.0}},
    {"Fireball", "BoosterFireball", 12, {1.5, 2.0, 2.5, 3.0, 3.5}, {2.0, 3.0, 5.0, 7.5, 11.0}},
    {"Lightning", "BoosterLightning", 25, {2.0, 2.5, 3.0, 3.5, 4.0}, {2.5, 4.0, 6.0, 9.0, 13.0}},
    {"Meteor Strike", "BoosterMeteorStrike", 50, {2.5, 3.0, 3.5, 4.0, 4.5}, {3.0, 5.0, 7.5, 11.0, 16.0}},
    {"Earthquake", "BoosterEarthquake", 90, {3.0, 3.5, 4.0, 4.5, 5.0}, {4.0, 6.0, 9.0, 13.0, 19.0}},
}};

// ---------------------------------------------------------------------------------------------
// Writing.

std::string Number(double v) { return fmt::format("{}", v); }

bool WriteFile(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "generate_content: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

// Removes the numbered files that an earlier run wrote into a folder, so that a kind that now has
// fewer levels leaves no stray file behind. Nothing else in the folder is touched.
void ClearNumbered(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    static const std::regex numbered("[0-9]+\\.json");
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), numbered))
            stale.push_back(entry.path());
    for (const fs::path& p : stale) fs::remove(p, ec);
}

std::string SoldierJson(SoldierType kind, int level) {
    const Stats st = StatsOf(kind, level);
    return fmt::format("{{\n  \"soldierSprite\": \"{}{}\",\n  \"soldierHealth\": {},\n  \"soldierPower\": {}\n}}\n",
                       ToString(kind), level, st.health, st.power);
}

std::string BoosterJson(const BoosterDesign& b) {
    auto list = [](const std::array<double, 5>& v) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Number(v[i]);
        return s + "]";
    };
    return fmt::format(
        "{{\n  \"boosterName\": \"{}\",\n  \"sprite\": \"{}\",\n  \"unlockLevelNumber\": {},\n  \"values\": {},\n"
        "  \"upgradePrice\": {}\n}}\n",
        b.name, b.sprite, b.unlockLevel, list(b.values), list(b.upgradePrice));
}

std::string LevelJson(const Grid& g) {
    std::string s = "{\n  \"levelEnemies\": [\n";
    for (int r = 0; r < kRows; ++r) {
        s += "    {\"levelEnemies\": [\n";
        for (int c = 0; c < kColumns; ++c) {
            const Soldier& cell = g[r][c];
            s += fmt::format("      {{\"soldierType\": \"{}\", \"soldierLevel\": {}}}{}\n", ToString(cell.kind),
                             cell.kind == SoldierType::Null ? 1 : cell.level, c + 1 < kColumns ? "," : "");
        }
        s += std::string("    ]}") + (r + 1 < kRows ? "," : "") + "\n";
    }
    return s + "  ]\n}\n";
}

// Reads everything back through the game's own loader, as the game will.
bool CheckWritten(const fs::path& out) {
    Resources::SetRoot(out.string());
    bool ok = true;
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer, SoldierType::Dragon})
        for (int level = 1; level <= MaxSoldierLevel(kind); ++level)
            ok = ResourcesManager::GetSoldier(kind, level) != nullptr && ok;
    for (int n = 0; n < 5; ++n) ok = ResourcesManager::GetBooster(n) != nullptr && ok;
    for (int level = 1; level <= kLevelCount; ++level) {
        const auto grid = ResourcesManager::GetLevelEnemies(level);
        ok = grid.has_value() && ok;
        if (!grid) continue;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const LevelEnemy& e = (*grid)(r, c);
                if (e.soldierType != SoldierType::Null)
                    ok = ResourcesManager::GetSoldier(e.soldierType, e.soldierLevel) != nullptr && ok;
            }
    }
    return ok;
}

bool WriteLevels(const fs::path& out, const LevelDesign& d) {
    bool ok = true;
    ClearNumbered(out / "Levels");
    for (int level = 1; level <= kLevelCount; ++level)
        ok = WriteFile(out / "Levels" / (std::to_string(level) + ".json"), LevelJson(d.Level(level).grid)) && ok;
    Resources::ClearCache();
    return ok;
}

bool AllLevelsLoad() {
    for (int level = 1; level <= kLevelCount; ++level)
        if (!ResourcesManager::GetLevelEnemies(level)) return false;
    return true;
}

// Every try of every level of the campaigns, its result and its board.
std::vector<std::string> TriesOf(const std::array<CampaignPlay, kSeeds>& plays) {
    std::vector<std::string> out;
    for (const CampaignPlay& p : plays) out.insert(out.end(), p.tries.begin() + 1, p.tries.end());
    return out;
}

void PrintGrid(const char* title, const Grid& g) {
    std::cout << title << '\n';
    for (const auto& row : g) {
        for (const Soldier& s : row)
            std::cout << fmt::format(" {:>10}", s.kind == SoldierType::Null
                                                    ? std::string("-")
                                                    : fmt::format("{}{}", ToString(s.kind), s.level));
        std::cout << '\n';
    }
}

void PrintBoard(const std::string& title, const BoardGrid& g) {
    std::cout << title << '\n';
    for (const auto& row : g) {
        for (const SoldierValue& s : row)
            std::cout << fmt::format(" {:>10}", s.soldierType == SoldierType::Null
                                                    ? std::string("-")
                                                    : fmt::format("{}{}", ToString(s.soldierType), s.soldierLevel));
        std::cout << '\n';
    }
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's soldiers, boosters and levels under the assets folder"};
    std::uint64_t seed = 1;
    std::string outDir = BuildSettings::kSourceAssetsDir;
    bool quiet = false;
    std::vector<int> show;
    bool boards = false;
    int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    app.add_option("--seed", seed, "Seed of the level design (the same seed and content give the same files)");
    app.add_option("--out", outDir, "The assets folder to write into (its levels are the ones first played)");
    app.add_option("--jobs", workers, "Fights played side by side (default: one per processor)")
        ->check(CLI::Range(1, 256));
    app.add_flag("--quiet", quiet, "Do not print the table of levels");
    app.add_option("--show", show,
                   "Print the campaigns' boards of these levels and of two levels earlier, the formation, and how "
                   "they fight");
    app.add_flag("--boards", boards,
                 "Print, per level and campaign, the board the thrifty player attacks with on the content in the "
                 "assets folder, as 15 \"Kind;level\" tiles in board order (for the fight simulator), and write "
                 "nothing; where a campaign loses its first try, a second line gives the board that wins");
    CLI11_PARSE(app, argc, argv);
    Log::SetLevel("error");
    const auto started = Clock::now();

    // The soldiers and boosters first: every fight of the design is played on them.
    const fs::path out(outDir);
    bool ok = true;
    if (!boards) {
        for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer, SoldierType::Dragon}) {
            const fs::path folder = out / "Soldiers" / (std::string(ToString(kind)) + "s");
            ClearNumbered(folder);
            for (int level = 1; level <= MaxSoldierLevel(kind); ++level)
                ok = WriteFile(folder / (std::to_string(level) + ".json"), SoldierJson(kind, level)) && ok;
        }
        ClearNumbered(out / "Boosters");
        for (std::size_t n = 0; n < kBoosters.size(); ++n)
            ok = WriteFile(out / "Boosters" / (std::to_string(n) + ".json"), BoosterJson(kBoosters[n])) && ok;
        if (!ok) return 1;
    }
    // The campaigns are first played on the levels already there; a folder without them gets the
    // shipped ones to begin from.
    Resources::SetRoot(out.string());
    Log::SetLevel("off");
    if (!AllLevelsLoad()) {
        const fs::path shipped = fs::path(BuildSettings::kSourceAssetsDir) / "Levels";
        std::error_code ec;
        if (boards || fs::equivalent(shipped, out / "Levels", ec)) {
            std::cerr << "generate_content: the levels under " << out.string() << " do not all load\n";
            return 1;
        }
        fs::create_directories(out / "Levels", ec);
        for (int level = 1; level <= kLevelCount; ++level)
            fs::copy_file(shipped / (std::to_string(level) + ".json"),
                          out / "Levels" / (std::to_string(level) + ".json"), fs::copy_options::overwrite_existing, ec);
        Resources::ClearCache();
        if (!AllLevelsLoad()) {
            std::cerr << "generate_content: no levels to begin from under " << out.string() << " or "
                      << shipped.string() << '\n';
            return 1;
        }
    }

    // Design, write, play again, until the campaigns attack with the boards the levels were made for
    // and win every level at the first try.
    constexpr int kRounds = 5;
    LevelDesign design;
    std::optional<std::vector<std::string>> designedFor;
    double campaignSeconds = 0;
    int campaignsPlayed = 0;
    bool fixed = false;
    std::string error;
    std::array<CampaignPlay, kSeeds> thrifty;
    for (int round = 1; round <= kRounds && !fixed; ++round) {
        auto start = Clock::now();
        auto played = PlayCampaigns(ReferencePlayer::Policy::Thrifty, error);
        campaignSeconds += SecondsSince(start);
        campaignsPlayed += kSeeds;
        if (!played) {
            std::cerr << "generate_content: " << error << '\n';
            return 1;
        }
        thrifty = std::move(*played);
        if (boards) {
            for (int level = 1; level <= kLevelCount; ++level)
                for (int s = 0; s < kSeeds; ++s) {
                    std::cout << level << ' ' << kCampaignSeeds[s] << ' '
                              << FightSimulator::FormatBoard(thrifty[s].boards[level]) << '\n';
                    if (thrifty[s].attempts[level] > 1)
                        std::cout << level << ' ' << kCampaignSeeds[s] << ' '
                                  << FightSimulator::FormatBoard(thrifty[s].won[level]) << '\n';
                }
            return 0;
        }
        std::vector<int> notFirstTry, unplanned;
        for (int level = 1; level <= kLevelCount; ++level) {
            bool again = false, planned = true;
            for (int s = 0; s < kSeeds; ++s)
                if (thrifty[s].attempts[level] > 1) {
                    again = true;
                    planned = planned && PlannedLoss(thrifty, level, s);
                }
            if (again) notFirstTry.push_back(level);
            if (again && !planned) unplanned.push_back(level);
        }
        const std::vector<std::string> now = TriesOf(thrifty);
        if (!quiet)
            std::cerr << fmt::format("round {}: the thrifty campaigns need more than one try at levels {}\n", round,
                                     Levels(notFirstTry));
        if (designedFor && *designedFor == now) {
            if (!unplanned.empty()) {
                std::cerr << "generate_content: the campaigns play the levels as they were made for but lose levels "
                          << Levels(unplanned)
                          << " at the first try unplanned: the fights differ from the fight simulator's\n";
                return 1;
            }
            // The thrifty campaigns are a fixed point; the player who watches adverts must win too.
            start = Clock::now();
            auto adverts = PlayCampaigns(ReferencePlayer::Policy::Adverts, error);
            campaignSeconds += SecondsSince(start);
            campaignsPlayed += kSeeds;
            if (!adverts) {
                std::cerr << "generate_content: " << error << '\n';
                return 1;
            }
            std::vector<int> remade;
            for (int level = kFirstDesigned; level <= kLevelCount; ++level) {
                bool added = false;
                for (const CampaignPlay& p : *adverts)
                    if (p.attempts[level] > 1) {
                        design.boards[level].mustWin.push_back(p.lost[level]);
                        added = true;
                    }
                if (added) remade.push_back(level);
            }
            if (!quiet)
                std::cerr << fmt::format("round {}: the player who watches adverts loses a try at levels {}\n", round,
                                         Levels(remade));
            if (remade.empty()) {
                fixed = true;
                break;
            }
            if (!JudgeCandidates(design, remade, workers, true)) {
                std::cerr << "generate_content: a fight could not be played\n";
                return 1;
            }
            Choose(design);
        } else {
            LevelDesign next;
            if (!DesignLevels(next, thrifty, seed, workers, designedFor ? &design : nullptr)) {
                std::cerr << "generate_content: a fight could not be played\n";
                return 1;
            }
            next.fights += design.fights;
            next.composeSeconds += design.composeSeconds;
            next.fightSeconds += design.fightSeconds;
            next.chooseSeconds += design.chooseSeconds;
            design = std::move(next);
            designedFor = now;
        }
        if (!WriteLevels(out, design)) return 1;
    }
    Log::SetLevel("error");
    if (!CheckWritten(out)) {
        std::cerr << "generate_content: the written assets do not all load (see the errors above)\n";
        return 1;
    }

    // What the levels promise, as the balance report will judge them.
    std::vector<int> walls, walkOvers, curveBound, allThree, offCurve, unavoidable, lowPeaks;
    std::vector<std::string> plannedLosses;
    std::vector<double> margins;
    int usedDragonLevel = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const Judged& j = design.Level(level);
        bool wall = j.ownWon < static_cast<int>(design.boards[level].own.size()) || j.mustWinLost > 0;
        for (int s = 0; s < kSeeds; ++s)
            if (thrifty[s].attempts[level] > 1) {
                plannedLosses.push_back(fmt::format("seed {} at level {} (won at try {})", kCampaignSeeds[s], level,
                                                    thrifty[s].attempts[level]));
                wall = wall || thrifty[s].attempts[level] > kTriesAllowed;
            }
        if (wall) walls.push_back(level);
        for (const auto& row : j.grid)
            for (const Soldier& s : row)
                if (s.kind == SoldierType::Dragon) usedDragonLevel = std::max(usedDragonLevel, s.level);
        if (level < kFirstDesigned) continue;
        margins.push_back(j.margin);
        if (IsWalkOver(j)) walkOvers.push_back(level);
        if (IsWalkOver(j) && HasNoWalkOver(design, level)) curveBound.push_back(level);
        if (j.oldLost == kSeeds) allThree.push_back(level);
        if (!KeepsTheCurve(level, j.health, design.Level(level - 1).health)) offCurve.push_back(level);
        if (IsPeak(level) && level >= 20 && j.health <= design.Level(level - 10).health) lowPeaks.push_back(level);
        // Where the board that one campaign attacks with is the very board that two campaigns had two
        // levels earlier, no formation can make it win and them lose.
        int alike = 0;
        for (const BoardGrid& old : design.boards[level].old)
            for (const BoardGrid& own : design.boards[level].own)
                if (SameSoldiers(old, own)) {
                    ++alike;
                    break;
                }
        if (alike >= 2) unavoidable.push_back(level);
    }
    std::vector<double> sorted = margins;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };

    if (!quiet) {
        std::cout << "level  own boards: health (seeds 1 2 3) | enemy: health power step | own kept, longest fight | "
                     "old boards lost, enemy kept\n";
        for (int level = 1; level <= kLevelCount; ++level) {
            const Judged& j = design.Level(level);
            const Totals e = TotalsOf(j.grid);
            std::string own;
            for (const BoardGrid& b : design.boards[level].own) own += fmt::format(" {:6.0f}", TotalsOf(b).health);
            std::cout << fmt::format(
                "{:5} {} | {:8.0f} {:7.0f} {:5.3f} | {:5.3f} {:5.1f}s | {}\n", level, own, e.health, e.power,
                level > 1 ? j.health / design.Level(level - 1).health : 1.0, j.margin, j.seconds,
                level < kFirstDesigned ? std::string("-") : fmt::format("{}/{} {:5.3f}", j.oldLost, kSeeds, j.oldKept));
        }
    }
    for (int level : show) {
        if (level < 1 || level > kLevelCount) continue;
        const Judged& j = design.Level(level);
        std::cout << "level " << level << '\n';
        for (int s = 0; s < kSeeds; ++s) {
            PrintBoard(fmt::format("seed {}: the board (row 2 faces the enemy):", kCampaignSeeds[s]),
                       thrifty[s].boards[level]);
            if (thrifty[s].attempts[level] > 1)
                PrintBoard(fmt::format("seed {}: the board that won at try {}:", kCampaignSeeds[s],
                                       thrifty[s].attempts[level]),
                           thrifty[s].won[level]);
            if (level >= kFirstDesigned)
                PrintBoard(fmt::format("seed {}: the board of two levels earlier:", kCampaignSeeds[s]),
                           design.boards[level].old[s]);
        }
        PrintGrid("enemy (row 0 faces the player):", j.grid);
        std::cout << fmt::format(
            "  the boards win keeping at least {:.3f} of their health, the longest fight {:.1f}s\n", j.margin,
            j.seconds);
        if (level >= kFirstDesigned)
            std::cout << fmt::format(
                "  {} of {} boards of two levels earlier lose, the enemy keeping at least {:.3f}\n", j.oldLost, kSeeds,
                j.oldKept);
        if (!design.boards[level].mustLose.empty())
            std::cout << fmt::format("  {} of {} first tries planned to lose win\n", j.mustLoseWon,
                                     design.boards[level].mustLose.size());
    }
    std::cout << fmt::format(
        "generate_content: levels {} to {}: the boards of the level keep at least {:.1f} % of their health (a tenth "
        "of the levels under {:.1f} %, the median {:.1f} %); the boards of two levels earlier lose in all {} "
        "campaigns at {} of {} levels\n",
        kFirstDesigned, kLevelCount, 100 * sorted.front(), 100 * at(0.1), 100 * at(0.5), kSeeds, allThree.size(),
        margins.size());
    std::cout << fmt::format(
        "generate_content: time {:.0f} s: {} campaigns {:.0f} s; composing the formations {:.1f} s; {} fights "
        "{:.0f} s ({} side by side); choosing {:.1f} s\n",
        SecondsSince(started), campaignsPlayed, campaignSeconds, design.composeSeconds, design.fights,
        design.fightSeconds, workers, design.chooseSeconds);
    if (!plannedLosses.empty()) {
        std::cout << "generate_content: first tries lost as planned (the board is the one two campaigns won with two "
                     "levels earlier):";
        for (std::size_t i = 0; i < plannedLosses.size(); ++i) std::cout << (i ? ", " : " ") << plannedLosses[i];
        std::cout << '\n';
    }
    bool designOk = fixed;
    if (!fixed)
        std::cerr << "generate_content: after " << kRounds << " rounds the campaigns still do not attack with the "
                  << "boards the levels were made for\n";
    if (!walls.empty()) {
        std::cerr << "generate_content: a campaign's board loses levels " << Levels(walls) << '\n';
        designOk = false;
    }
    if (!walkOvers.empty()) {
        std::cerr << "generate_content: the board of two levels earlier wins in more than one campaign at levels "
                  << Levels(walkOvers) << "; at levels " << Levels(unavoidable)
                  << " one campaign's board is the board that two campaigns had two levels earlier; at levels "
                  << Levels(curveBound) << " a formation that is no walk-over was found but breaks the curve\n";
        designOk = false;
    }
    if (!offCurve.empty()) {
        std::cerr << "generate_content: the curve (peaks above the level before, breathers, steps of x" << kSmallestStep
                  << " to x" << kLargestStep << ") is not kept at levels " << Levels(offCurve) << '\n';
        designOk = false;
    }
    if (!lowPeaks.empty())
        std::cerr << "generate_content: the peaks of levels " << Levels(lowPeaks)
                  << " stand no higher than the peak before (kept where a higher one made a walk-over)\n";
    if (usedDragonLevel != kMaxDragonLevel)
        std::cerr << "generate_content: warning: the levels use Dragons up to level " << usedDragonLevel
                  << " and kMaxDragonLevel (board/SoldierLevels.h) is " << kMaxDragonLevel << '\n';
    return designOk ? 0 : 1;
}
