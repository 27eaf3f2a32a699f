// generate_content: writes the game's designed content under the assets folder: the soldier data of
// every kind and level, the five boosters and the 300 levels.
//
//     generate_content [--seed N] [--out DIR] [--quiet] [--show LEVEL...] [--boards]
//
// The same seed always gives the same files, byte for byte. The levels follow a model of a good
// player who watches no advertisements: how many coins each won level pays, what those coins recruit
// at the rising prices, and the board that merging gives. Each level's enemy army is a share of that
// board's total health and power, rising through every ten levels to a peak at the tenth, and each
// level is checked in a simplified fight against the modelled board on several battlefields before
// it is written. assets/README.md explains the numbers.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <regex>
#include <string>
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

namespace {
namespace fs = std::filesystem;

constexpr int kRows = LevelEnemyGrid::kRows;
constexpr int kColumns = LevelEnemyGrid::kColumns;
constexpr int kLevelCount = LevelManager::kLevelCount;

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

Totals TotalsOf(const Grid& g) {
    Totals t;
    for (const auto& row : g)
        for (const Soldier& s : row)
            if (s.kind != SoldierType::Null) {
                const Stats st = StatsOf(s.kind, s.level);
                t.health += st.health;
                t.power += st.power;
            }
    return t;
}

std::vector<Soldier> SoldiersOf(const Grid& g) {
    std::vector<Soldier> out;
    for (const auto& row : g)
        for (const Soldier& s : row)
            if (s.kind != SoldierType::Null) out.push_back(s);
    return out;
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
// A simplified fight, following the rules of the battle: every 0.2 seconds each army points every
// soldier at the nearest living enemy; Warriors and Dragons walk up (3.5 units a second) and strike
// once in reach (1.5, or 3.0 when a Dragon is involved), Archers shoot from where they stand (the
// arrow leaves after the wind-up and flies 15 units a second); an attack begins at most once a
// second and lands 0.45 seconds later if its target is still the attacker's; the side whose total
// health reaches zero loses. Bodies do not block each other here and no boosters are used.

struct Battlefield {
    double gap;           // distance between the two front rows
    bool enemyRow0Front;  // whether the enemy's row 0 faces the player's army
    bool enemyMirrored;   // whether the enemy's column 0 stands opposite the player's column 4
    bool playerRow0Front;
};

struct Outcome {
    bool won = false;
    double healthLeft = 0;  // share of the player's army's health left at the end
    double seconds = 0;
};

class Fight {
public:
    Fight(const Grid& player, const Grid& enemy, const Battlefield& field) {
        Add(player, 0, field.playerRow0Front, false, field.gap);
        Add(enemy, 1, field.enemyRow0Front, field.enemyMirrored, field.gap);
    }

    Outcome Run() {
        constexpr double dt = 1.0 / 60.0;
        double passTimer[2] = {1.0, 1.0};
        double t = 0.0;
        for (int frame = 0; frame < 60 * 180; ++frame, t += dt) {
            // The player's army is checked first, so a fight in which both fall at once is a loss.
            for (int side = 0; side < 2; ++side) {
                passTimer[side] += dt;
                if (passTimer[side] < 0.2) continue;
                passTimer[side] = 0.0;
                for (std::size_t i = 0; i < _units.size(); ++i) {
                    Unit& u = _units[i];
                    if (u.side != side || u.dead) continue;
                    const int target = Nearest(u);
                    if (target >= 0) {
                        u.target = target;
                        u.canAttack = true;
                    }
                }
                if (AliveHealth(side) <= 0.0) return Finish(side == 1, t);
            }
            for (Unit& u : _units) {
                if (u.dead) continue;
                u.attackTime += dt;
                if (u.attackTime < 1.0 || !u.canAttack || u.target < 0) continue;
                const Unit& e = _units[u.target];
                if (u.kind == SoldierType::Archer) {
                    Begin(u, t);
                    continue;
                }
                const double reach = (u.kind == SoldierType::Dragon || e.kind == SoldierType::Dragon) ? 3.0 : 1.5;
                const double d = Distance(u, e);
                if (d < reach) {
                    Begin(u, t);
                } else {
                    const double step = std::min(3.5 * dt, d);
                    u.x += (e.x - u.x) / d * step;
                    u.z += (e.z - u.z) / d * step;
                }
            }
            for (std::size_t i = 0; i < _units.size(); ++i) {
                Unit& u = _units[i];
                if (!u.windingUp) continue;
                if (u.dead || u.target != u.windupTarget) {
                    u.windingUp = false;
                    if (!u.dead) u.attackTime += t - u.windupStart;
                    continue;
                }
                if (t - u.windupStart + 1e-9 < 0.45) continue;
                u.windingUp = false;
                if (u.kind == SoldierType::Archer)
                    _arrows.push_back({static_cast<int>(i), u.windupTarget, u.x, u.z});
                else
                    Hit(u.windupTarget, u.power);
            }
            for (std::size_t a = 0; a < _arrows.size();) {
                Arrow& arrow = _arrows[a];
                const Unit& shooter = _units[arrow.shooter];
                const Unit& target = _units[arrow.target];
                const double dx = target.x - arrow.x, dz = target.z - arrow.z;
                const double d = std::sqrt(dx * dx + dz * dz);
                const bool valid = !shooter.dead && shooter.target == arrow.target;
                if (!valid || d <= 0.5) {
                    if (valid) Hit(arrow.target, shooter.power);
                    _arrows.erase(_arrows.begin() + static_cast<std::ptrdiff_t>(a));
                    continue;
                }
                const double step = std::min(15.0 * dt, d);
                arrow.x += dx / d * step;
                arrow.z += dz / d * step;
                ++a;
            }
        }
        return Finish(false, t);
    }

private:
    struct Unit {
        int side;
        SoldierType kind;
        double health, maxHealth, power;
        double x, z;
        double attackTime = 1.0;
        bool canAttack = false;
        bool dead = false;
        int target = -1;
        bool windingUp = false;
        double windupStart = 0;
        int windupTarget = -1;
    };
    struct Arrow {
        int shooter;
        int target;
        double x, z;
    };

    void Add(const Grid& g, int side, bool row0Front, bool mirrored, double gap) {
        const double sign = side == 0 ? -1.0 : 1.0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const Soldier& s = g[r][c];
                if (s.kind == SoldierType::Null) continue;
                const Stats st = StatsOf(s.kind, s.level);
                const int depth = row0Front ? r : kRows - 1 - r;
                const double x = (mirrored ? -1.0 : 1.0) * (2.0 * c - 4.0);
                _units.push_back({side, s.kind, double(st.health), double(st.health), double(st.power), x,
                                  sign * (gap / 2.0 + 2.0 * depth)});
            }
    }
    static double Distance(const Unit& a, const Unit& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    int Nearest(const Unit& u) const {
        int best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < _units.size(); ++j) {
            const Unit& e = _units[j];
            if (e.side == u.side || e.dead) continue;
            const double d = Distance(u, e);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(j);
            }
        }
        return best;
    }
    static void Begin(Unit& u, double t) {
        u.canAttack = false;
        u.attackTime = 0.0;
        u.windingUp = true;
        u.windupStart = t;
        u.windupTarget = u.target;
    }
    void Hit(int target, double power) {
        Unit& e = _units[target];
        if (e.dead) return;
        e.health = std::max(0.0, e.health - power);
        if (e.health <= 0.0) e.dead = true;
    }
    double AliveHealth(int side) const {
        double h = 0;
        for (const Unit& u : _units)
            if (u.side == side && !u.dead) h += u.health;
        return h;
    }
    Outcome Finish(bool won, double t) const {
        double left = 0, max = 0;
        for (const Unit& u : _units)
            if (u.side == 0) {
                max += u.maxHealth;
                if (!u.dead) left += u.health;
            }
        return {won, won && max > 0 ? left / max : 0.0, t};
    }

    std::vector<Unit> _units;
    std::vector<Arrow> _arrows;
};

// The battlefields every level must be won on: the scene may set the armies nearer or farther
// apart and turn the enemy's grid either way, so the levels do not depend on one layout.
const std::vector<Battlefield> kBattlefields = {
    {4.0, true, false, true},
    {6.5, false, false, true},
    {9.0, true, true, true},
};

// The worst result of a board against a formation over the battlefields (and, for the tutorial's
// boards, over both ways the player's grid may face).
Outcome Worst(const Grid& player, const Grid& enemy, bool bothPlayerFacings) {
    Outcome worst{true, 1.0, 0.0};
    for (const Battlefield& base : kBattlefields)
        for (int facing = 0; facing < (bothPlayerFacings ? 2 : 1); ++facing) {
            Battlefield field = base;
            field.playerRow0Front = facing == 0;
            const Outcome o = Fight(player, enemy, field).Run();
            if (!o.won || o.healthLeft < worst.healthLeft) worst = o;
            if (!worst.won) return worst;
        }
    return worst;
}

// ---------------------------------------------------------------------------------------------
// The good player: collects every reward without multiplying it, opens the chance chests, spends
// every coin on the cheaper recruit as soon as it can, and merges every pair. Prices and rewards
// are the game's: the n-th recruit of a kind costs 50, then 150 n; a won level pays
// 100 x ((80 n + 50) / 100) for n soldiers recruited, at least 10; three won levels give three
// keys, and each key opens a chest of a quarter to all of a tenth of the next two prices.

struct Board {
    // Soldiers per level, index = level.
    std::array<int, 16> warriors{};
    std::array<int, 16> archers{};

    int Tiles() const {
        int n = 0;
        for (int l = 1; l < 16; ++l) n += warriors[l] + archers[l];
        return n;
    }
    void MergeAll() {
        for (auto* counts : {&warriors, &archers}) {
            const int max = counts == &warriors ? kMaxWarriorLevel : kMaxArcherLevel;
            for (int l = 1; l < max; ++l) {
                (*counts)[l + 1] += (*counts)[l] / 2;
                (*counts)[l] %= 2;
            }
        }
    }
    // Warriors in the front row, Archers in the back, the strongest in the middle.
    Grid Arranged() const {
        std::vector<Soldier> s;
        for (int l = 15; l >= 1; --l) {
            for (int i = 0; i < warriors[l]; ++i) s.push_back({SoldierType::Warrior, l});
            for (int i = 0; i < archers[l]; ++i) s.push_back({SoldierType::Archer, l});
        }
        return Arrange(s);
    }
};

int RecruitPrice(int count) { return count <= 0 ? 50 : 150 * count + 150; }
int Reward(int recruited) { return std::max(10, 100 * ((recruited * 80 + 50) / 100)); }

struct PlayerAtLevel {
    Grid board;         // the board that fights this level
    Totals totals;      // its total health and power
    int recruited = 0;  // soldiers recruited so far
    int units = 0;      // its worth in soldiers of level 1
    int tiles = 0;      // soldiers on it
    int topLevel = 1;   // its best soldier's level
};

// The tutorial's boards, where they stand: the first Warrior in the middle of the board, the first
// Archer on the first free tile, and the second Warrior merged onto the first.
Grid TutorialBoard(int level) {
    Grid g{};
    g[1][2] = {SoldierType::Warrior, level == 3 ? 2 : 1};
    if (level >= 2) g[0][0] = {SoldierType::Archer, 1};
    return g;
}

std::vector<PlayerAtLevel> ModelPlayer() {
    std::vector<PlayerAtLevel> out(kLevelCount + 1);
    Board board;
    board.warriors[1] = 1;  // the new player's Warrior
    int coins = 100, warriorCount = 0, archerCount = 0, keys = 0;
    const int unlockFirstBooster = 5;
    for (int level = 1; level <= kLevelCount; ++level) {
        const int w = RecruitPrice(warriorCount), a = RecruitPrice(archerCount);
        if (keys >= 3) {
            // The chests are opened at the level's load; once a booster is unlocked one chest in
            // nine holds it instead of coins.
            const int bound = (w + a) / 10;
            const double chests = level > unlockFirstBooster ? 3.0 * 8.0 / 9.0 : 3.0;
            coins += static_cast<int>(chests * (bound / 4 + bound - 1) / 2.0);
            keys = 0;
        }
        if (level == 2) {  // the tutorial asks for an Archer
            coins -= RecruitPrice(archerCount++);
            board.archers[1]++;
        } else if (level == 3) {  // then for a Warrior, and the merge
            coins -= RecruitPrice(warriorCount++);
            board.warriors[1]++;
            board.MergeAll();
        } else if (level > 3) {
            while (board.Tiles() < kRows * kColumns) {
                const int wp = RecruitPrice(warriorCount), ap = RecruitPrice(archerCount);
                const bool warrior = wp < ap || (wp == ap && warriorCount <= archerCount);
                const int price = warrior ? wp : ap;
                if (coins < price) break;
                coins -= price;
                if (warrior) {
                    ++warriorCount;
                    board.warriors[1]++;
                } else {
                    ++archerCount;
                    board.archers[1]++;
                }
                board.MergeAll();
            }
        }
        PlayerAtLevel& p = out[level];
        p.board = level <= 3 ? TutorialBoard(level) : board.Arranged();
        p.totals = TotalsOf(p.board);
        p.recruited = warriorCount + archerCount;
        for (int l = 1; l < 16; ++l) p.units += (board.warriors[l] + board.archers[l]) << (l - 1);
        p.tiles = 0;
        for (const auto& row : p.board)
            for (const Soldier& s : row)
                if (s.kind != SoldierType::Null) {
                    ++p.tiles;
                    p.topLevel = std::max(p.topLevel, s.level);
                }
        coins += Reward(warriorCount + archerCount);
        keys = std::min(3, keys + 1);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Level design.

// How hard a level is: the enemy's totals as a share of the good player's. Easy at first, harder
// as the game goes on; within every ten levels the share rises, and the tenth is a peak.
double Share(int level) {
    const double base = 0.60 + 0.12 * (1.0 - std::exp(-(level - 4) / 90.0));
    const int step = level % 10;
    if (step == 0) return base * 1.18;
    return base * (1.0 + 0.01 * (step - 1));
}
bool IsPeak(int level) { return level % 10 == 0; }

// The least share of its health that the good player must keep in the simplified fight: the
// game's own fight differs in details (bodies block each other there), so the margins are wide.
double MarginNeeded(int level) { return IsPeak(level) ? 0.16 : 0.24; }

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

// Smooths the good player's totals over nearby levels (in proportion, so a merge that lifts the
// board at once is spread over the levels around it) and keeps the curve from ever falling.
std::vector<Totals> Smoothed(const std::vector<PlayerAtLevel>& player) {
    std::vector<Totals> out(kLevelCount + 1);
    double floorHealth = 0, floorPower = 0;
    for (int level = 4; level <= kLevelCount; ++level) {
        double lh = 0, lp = 0;
        int n = 0;
        for (int k = std::max(4, level - 4); k <= std::min(kLevelCount, level + 4); ++k, ++n) {
            lh += std::log(player[k].totals.health);
            lp += std::log(player[k].totals.power);
        }
        floorHealth = std::max(floorHealth, std::exp(lh / n));
        floorPower = std::max(floorPower, std::exp(lp / n));
        // Never far above the board the player actually has at that level.
        const double cap = level < 12 ? 1.25 : 1.15;
        out[level] = {std::min(floorHealth, cap * player[level].totals.health),
                      std::min(floorPower, cap * player[level].totals.power)};
    }
    return out;
}

struct DesignedLevel {
    Grid grid{};
    Outcome check;
    double share = 0;
};

// The levels before this one are made by hand.
constexpr int kFirstDesigned = 11;

std::vector<DesignedLevel> DesignLevels(std::uint64_t seed, const std::vector<PlayerAtLevel>& player,
                                        int* usedDragonLevel, std::ostream& log, bool quiet) {
    std::vector<DesignedLevel> levels(kLevelCount + 1);
    // The first ten levels are made by hand around the boards the good player has then: they grow
    // one soldier at a time. The tutorial's three come first: one Archer for the lone Warrior, one
    // Warrior for the Warrior and Archer, and a Warrior with an Archer for the merged Warrior and
    // its Archer; they stand in the middle row, as near whichever way the grid faces.
    const Soldier w1{SoldierType::Warrior, 1}, w2{SoldierType::Warrior, 2}, a1{SoldierType::Archer, 1},
        a2{SoldierType::Archer, 2};
    levels[1].grid[1][2] = a1;
    levels[2].grid[1][2] = w1;
    levels[3].grid[1][2] = w1;
    levels[3].grid[2][2] = a1;
    const std::vector<std::vector<Soldier>> handMade = {
        {w1, w1, a1},      // 4
        {w1, w1, a1, a1},  // 5
        {w2, a1, a1},      // 6
        {w2, a2, a1},      // 7
        {w2, w1, a2},      // 8
        {w2, w1, a2, a1},  // 9
        {w2, w2, a2, a1},  // 10, the first peak
    };
    for (std::size_t i = 0; i < handMade.size(); ++i) levels[4 + i].grid = Arrange(handMade[i]);
    for (int level = 1; level < kFirstDesigned; ++level) {
        levels[level].check = Worst(player[level].board, levels[level].grid, level <= 3);
        levels[level].share = TotalsOf(levels[level].grid).health / player[level].totals.health;
    }

    const std::vector<Totals> curve = Smoothed(player);

    // What each level is made of, fixed once so that both passes below build the same kind of army.
    struct Plan {
        int dragons = 0, count = 0, maxLevel = 1;
        std::uint64_t seed = 0;
    };
    std::vector<Plan> plans(kLevelCount + 1);
    Rng rng(seed);
    for (int level = kFirstDesigned; level <= kLevelCount; ++level) {
        Rng levelRng(rng.Next());
        Plan& plan = plans[level];
        plan.dragons = DragonCount(level, levelRng);
        // As many soldiers as the player has on the board, or up to two more, and one more at a
        // peak: an army of the player's own shape. An army of many small soldiers would waste the
        // blows of the player's few strong ones and be harder than its totals say.
        plan.count = std::clamp(
            std::max(SoldierCount(level), player[level].tiles + levelRng.Range(0, 3)) + (IsPeak(level) ? 1 : 0), 2, 13);
        // Enemy Warriors and Archers stay within one level of the player's best soldier.
        plan.maxLevel = std::min<int>({kMaxWarriorLevel, kMaxArcherLevel, player[level].topLevel + 1});
        plan.seed = levelRng.Next();
    }

    // Builds a level at the given share of the curve, or lower: several formations are tried at
    // each share, and the first that the good player wins with the level's margin is kept.
    auto design = [&](int level, double share) {
        // Grown out of the last level that is not a peak.
        const int before = IsPeak(level - 1) ? level - 2 : level - 1;
        const std::vector<Soldier> previous = before >= 1 ? SoldiersOf(levels[before].grid) : std::vector<Soldier>{};
        const Plan& plan = plans[level];
        Rng variants(plan.seed);
        DesignedLevel d;
        for (int tries = 0; tries < 40; ++tries, share *= 0.98) {
            const Totals target{curve[level].health * share, curve[level].power * share};
            for (int variant = 0; variant < 6; ++variant) {
                Rng composeRng(variants.Next());
                d.grid = Arrange(Compose(target, plan.count, plan.dragons, plan.maxLevel, composeRng, previous));
                d.check = Worst(player[level].board, d.grid, false);
                d.share = share;
                if (d.check.won && d.check.healthLeft >= MarginNeeded(level)) return d;
            }
        }
        return d;
    };

    // First pass: how much of its designed share each level can take.
    std::vector<double> feasible(kLevelCount + 1, 1.0);
    for (int level = kFirstDesigned; level <= kLevelCount; ++level) {
        levels[level] = design(level, Share(level));
        feasible[level] = levels[level].share / Share(level);
    }
    // Second pass: the levels are built again at a smoothed share. Each level's share is an average of
    // minima taken over windows that all contain it, so it never asks for more than the level could
    // take, and a level that had to give way is eased into rather than dropped into.
    auto windowMin = [&](int centre) {
        double m = 1.0;
        for (int k = std::max(kFirstDesigned, centre - 3); k <= std::min(kLevelCount, centre + 3); ++k)
            m = std::min(m, feasible[k]);
        return m;
    };
    std::vector<double> start(kLevelCount + 1, 0.0);
    for (int level = kFirstDesigned; level <= kLevelCount; ++level) {
        double sum = 0;
        int n = 0;
        for (int k = std::max(kFirstDesigned, level - 2); k <= std::min(kLevelCount, level + 2); ++k, ++n)
            sum += windowMin(k);
        start[level] = Share(level) * sum / n;
        levels[level] = design(level, start[level]);
    }
    // A peak must stand above both its neighbours and above the peak before it. Where the
    // formations came out too alike, the peak is raised a little at a time while the good player
    // still wins it, and failing that its neighbours are eased.
    auto health = [&](int level) { return TotalsOf(levels[level].grid).health; };
    auto neighbours = [&](int level) {
        return std::max(health(level - 1), level < kLevelCount ? health(level + 1) : 0.0);
    };
    auto easeNeighbours = [&](int level) {
        for (double ease = 0.97; health(level) < 1.05 * neighbours(level) && ease > 0.7; ease -= 0.03) {
            levels[level - 1] = design(level - 1, start[level - 1] * ease);
            if (level < kLevelCount) levels[level + 1] = design(level + 1, start[level + 1] * ease);
        }
    };
    for (int level = 20; level <= kLevelCount; level += 10) {
        auto wanted = [&] { return std::max(1.05 * neighbours(level), 1.01 * health(level - 10)); };
        for (double raise = 1.03; health(level) < wanted() && raise < 1.3; raise += 0.03) {
            DesignedLevel higher = design(level, start[level] * raise);
            if (higher.share < start[level] * raise - 1e-9) break;  // the player could not win it
            levels[level] = higher;
        }
        easeNeighbours(level);
    }
    // Then, from the last peak back, a peak that does not stay under the next one gives way, and
    // its neighbours with it; easing only lowers, so the peaks already settled stay settled.
    for (int level = kLevelCount - 10; level >= 20; level -= 10) {
        for (double ease = 0.97; 1.01 * health(level) > health(level + 10) && ease > 0.7; ease -= 0.03)
            levels[level] = design(level, start[level] * ease);
        easeNeighbours(level);
    }
    *usedDragonLevel = 0;
    for (int level = 4; level <= kLevelCount; ++level)
        for (const auto& row : levels[level].grid)
            for (const Soldier& s : row)
                if (s.kind == SoldierType::Dragon) *usedDragonLevel = std::max(*usedDragonLevel, s.level);
    if (!quiet) {
        // How evenly the enemy's totals rise: the largest steps up and down between two levels,
        // leaving out the steps into and out of a peak.
        double up = 0, down = 10;
        int upAt = 0, downAt = 0;
        for (int level = 5; level <= kLevelCount; ++level) {
            if (IsPeak(level) || IsPeak(level - 1)) continue;
            const double r = TotalsOf(levels[level].grid).health / TotalsOf(levels[level - 1].grid).health;
            if (r > up) up = r, upAt = level;
            if (r < down) down = r, downAt = level;
        }
        log << fmt::format(
            "steps of the enemy's health between levels: up to x{:.2f} (level {}), down to x{:.2f} (level {})\n", up,
            upAt, down, downAt);
        log << "level  player: recruited units health power | enemy: health power share | check: left time\n";
        for (int level = 1; level <= kLevelCount; ++level) {
            const Totals e = TotalsOf(levels[level].grid);
            log << fmt::format("{:5}  {:4} {:5} {:8.0f} {:7.0f} | {:8.0f} {:7.0f} {:5.2f} | {}{:4.2f} {:5.1f}s\n",
                               level, player[level].recruited, player[level].units, player[level].totals.health,
                               player[level].totals.power, e.health, e.power, levels[level].share,
                               levels[level].check.won ? "" : "LOST ", levels[level].check.healthLeft,
                               levels[level].check.seconds);
        }
    }
    return levels;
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
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's soldiers, boosters and levels under the assets folder"};
    std::uint64_t seed = 1;
    std::string outDir = BuildSettings::kSourceAssetsDir;
    bool quiet = false;
    std::vector<int> show;
    bool boards = false;
    app.add_option("--seed", seed, "Seed of the level design (the same seed gives the same files)");
    app.add_option("--out", outDir, "The assets folder to write into");
    app.add_flag("--quiet", quiet, "Do not print the table of levels");
    app.add_option("--show", show, "Print the modelled board and the formation of these levels, and how they fight");
    app.add_flag("--boards", boards,
                 "Print, per level, the modelled board as 15 \"Kind;level\" tiles in board order (for the fight "
                 "simulator), its front row as the board's row 2, the one nearest the enemy, and write nothing");
    CLI11_PARSE(app, argc, argv);

    const std::vector<PlayerAtLevel> player = ModelPlayer();
    int usedDragonLevel = 0;
    const std::vector<DesignedLevel> levels = DesignLevels(seed, player, &usedDragonLevel, std::cout, quiet);

    if (boards) {
        for (int level = 1; level <= kLevelCount; ++level) {
            std::string text;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    // The tutorial's boards stand where the game puts them; the others are arranged.
                    const Soldier& s = level <= 3 ? player[level].board[r][c] : player[level].board[kRows - 1 - r][c];
                    text += fmt::format("{}{};{}", text.empty() ? "" : ",", ToString(s.kind),
                                        s.kind == SoldierType::Null ? 1 : s.level);
                }
            std::cout << level << ' ' << text << '\n';
        }
        return 0;
    }
    for (int level : show) {
        if (level < 1 || level > kLevelCount) continue;
        auto print = [](const char* title, const Grid& g) {
            std::cout << title << '\n';
            for (const auto& row : g) {
                for (const Soldier& s : row)
                    std::cout << fmt::format(" {:>10}", s.kind == SoldierType::Null
                                                            ? std::string("-")
                                                            : fmt::format("{}{}", ToString(s.kind), s.level));
                std::cout << '\n';
            }
        };
        std::cout << "level " << level << '\n';
        print("player (row 0 faces the enemy):", player[level].board);
        print("enemy:", levels[level].grid);
        for (const Battlefield& field : kBattlefields) {
            const Outcome o = Fight(player[level].board, levels[level].grid, field).Run();
            std::cout << fmt::format("  gap {} enemy row 0 {} {}: {} with {:.2f} left after {:.1f}s\n", field.gap,
                                     field.enemyRow0Front ? "in front" : "behind",
                                     field.enemyMirrored ? "mirrored" : "", o.won ? "won" : "lost", o.healthLeft,
                                     o.seconds);
        }
    }

    // Checks of the design itself: these are promises the content makes to the player.
    bool designOk = true;
    for (int level = 1; level <= kLevelCount; ++level)
        if (!levels[level].check.won) {
            std::cerr << "generate_content: the modelled player loses level " << level << '\n';
            designOk = false;
        }
    // Every tenth level is a peak over its neighbours and over the peak before it, and between the
    // peaks no level steps far from the one before.
    auto health = [&](int level) { return TotalsOf(levels[level].grid).health; };
    for (int level = 10; level <= kLevelCount; level += 10) {
        const bool overNeighbours =
            health(level) > health(level - 1) && (level == kLevelCount || health(level) > health(level + 1));
        if (!overNeighbours || (level > 10 && health(level) <= health(level - 10))) {
            std::cerr << "generate_content: level " << level << " is no peak\n";
            designOk = false;
        }
    }
    for (int level = 5; level <= kLevelCount; ++level) {
        if (IsPeak(level) || IsPeak(level - 1)) continue;
        const double step = health(level) / health(level - 1);
        if (step < 0.85 || step > 1.25) {
            std::cerr << "generate_content: level " << level << " steps by x" << step << " from the level before\n";
            designOk = false;
        }
    }
    if (usedDragonLevel != kMaxDragonLevel) {
        std::cerr << "generate_content: the levels use Dragons up to level " << usedDragonLevel
                  << " but kMaxDragonLevel is " << kMaxDragonLevel << "; set it in board/SoldierLevels.h\n";
        designOk = false;
    }

    if (!designOk) {
        std::cerr << "generate_content: nothing was written\n";
        return 1;
    }

    const fs::path out(outDir);
    bool ok = true;
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer, SoldierType::Dragon}) {
        const fs::path folder = out / "Soldiers" / (std::string(ToString(kind)) + "s");
        ClearNumbered(folder);
        for (int level = 1; level <= MaxSoldierLevel(kind); ++level)
            ok = WriteFile(folder / (std::to_string(level) + ".json"), SoldierJson(kind, level)) && ok;
    }
    ClearNumbered(out / "Boosters");
    for (std::size_t n = 0; n < kBoosters.size(); ++n)
        ok = WriteFile(out / "Boosters" / (std::to_string(n) + ".json"), BoosterJson(kBoosters[n])) && ok;
    ClearNumbered(out / "Levels");
    for (int level = 1; level <= kLevelCount; ++level)
        ok = WriteFile(out / "Levels" / (std::to_string(level) + ".json"), LevelJson(levels[level].grid)) && ok;
    if (!ok) return 1;
    if (!CheckWritten(out)) {
        std::cerr << "generate_content: the written assets do not all load (see the errors above)\n";
        return 1;
    }
    return 0;
}
