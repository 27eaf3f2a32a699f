// prove_content: plays the designed levels in the real game, headless, to check what the content
// promises a player:
//   - the tutorial's boards win levels 1, 2 and 3;
//   - a merge makes an army stronger: one soldier of level k + 1 beats the two of level k it was
//     made from, whichever side it fights on;
//   - every level is won by the board that a player who earns that level's rewards could have built,
//     and a clearly weaker board (every soldier one level lower) loses it.
// It prints a line a level and, with --table, the curve for assets/README.md. Exit status 1 when a
// promise is broken.
//
//     prove_content [--from N] [--to M] [--every K] [--seed N] [--table] [--no-weaker]
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/SoldierLevels.h"
#include "board/SoldierScriptableObject.h"
#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "platform/scene/Log.h"
#include "scenes/FightSimulator.h"

namespace {
using BoardGrid = TileManager::BoardGrid;
constexpr int kRows = TileManager::kRows;
constexpr int kColumns = TileManager::kColumns;
constexpr int kLevels = LevelManager::kLevelCount;

// ---- The player who earns each level's rewards -------------------------------------------------
// Wins every level, collects every reward without multiplying it, opens the chance chests, never
// watches an advertisement, spends on the cheaper recruit as soon as it can and merges every pair.
// The prices and rewards are the game's: the n-th recruit of a kind costs 50, then 150 n + 150; a
// won level pays 100 x ((80 n + 50) / 100) coins for n recruits, at least 10; every third won level
// opens three chests of a quarter to all of a tenth of the two next prices.

struct Army {
    std::array<int, 16> warriors{};
    std::array<int, 16> archers{};

    int Count() const {
        int n = 0;
        for (int l = 1; l < 16; ++l) n += warriors[l] + archers[l];
        return n;
    }
    void MergeAll() {
        for (auto* counts : {&warriors, &archers}) {
            const int top = counts == &warriors ? kMaxWarriorLevel : kMaxArcherLevel;
            for (int l = 1; l < top; ++l) {
                (*counts)[l + 1] += (*counts)[l] / 2;
                (*counts)[l] %= 2;
            }
        }
    }
    // The same soldiers one level lower; those of level 1 are gone.
    Army Weaker() const {
        Army a;
        for (int l = 2; l < 16; ++l) {
            a.warriors[l - 1] = warriors[l];
            a.archers[l - 1] = archers[l];
        }
        return a;
    }
};

int RecruitPrice(int count) { return count <= 0 ? 50 : 150 * count + 150; }
int Reward(int recruited) { return std::max(10, 100 * ((recruited * 80 + 50) / 100)); }

struct Earned {
    Army army;
    int recruited = 0;
};

std::vector<Earned> ModelPlayer() {
    std::vector<Earned> out(kLevels + 1);
    Army army;
    army.warriors[1] = 1;
    int coins = 100, warriors = 0, archers = 0, keys = 0;
    for (int level = 1; level <= kLevels; ++level) {
        if (keys >= 3) {
            const int bound = (RecruitPrice(warriors) + RecruitPrice(archers)) / 10;
            coins += 3 * (bound / 4 + bound - 1) / 2;
            keys = 0;
        }
        if (level == 2) {
            coins -= RecruitPrice(archers++);
            army.archers[1]++;
        } else if (level == 3) {
            coins -= RecruitPrice(warriors++);
            army.warriors[1]++;
            army.MergeAll();
        } else if (level > 3) {
            while (army.Count() < kRows * kColumns) {
                const int w = RecruitPrice(warriors), a = RecruitPrice(archers);
                const bool warrior = w < a || (w == a && warriors <= archers);
                const int price = warrior ? w : a;
                if (coins < price) break;
                coins -= price;
                (warrior ? army.warriors : army.archers)[1]++;
                (warrior ? warriors : archers)++;
                army.MergeAll();
            }
        }
        out[level] = {army, warriors + archers};
        coins += Reward(warriors + archers);
        keys = std::min(3, keys + 1);
    }
    return out;
}

// ---- Boards ------------------------------------------------------------------------------------

// The tutorial's boards where they stand: the first Warrior in the middle, the first Archer on the
// first free tile, the second Warrior merged onto the first.
BoardGrid TutorialBoard(int level) {
    BoardGrid g{};
    g[1][2] = {SoldierType::Warrior, level == 3 ? 2 : 1};
    if (level >= 2) g[0][0] = {SoldierType::Archer, 1};
    return g;
}

constexpr std::array<int, kColumns> kCentreOut{2, 1, 3, 0, 4};

// The army laid out as a player would: the strongest in the middle, Warriors in the rows nearest
// the enemy (row 2 faces the enemy's formation) or, with meleeFront false, the other way round.
BoardGrid Arrange(const Army& army, bool meleeFront) {
    std::vector<SoldierValue> melee, ranged;
    for (int l = 15; l >= 1; --l) {
        for (int i = 0; i < army.warriors[l]; ++i) melee.emplace_back(SoldierType::Warrior, l);
        for (int i = 0; i < army.archers[l]; ++i) ranged.emplace_back(SoldierType::Archer, l);
    }
    BoardGrid g{};
    auto place = [&g](const SoldierValue& s, std::initializer_list<int> rows) {
        for (int r : rows)
            for (int c : kCentreOut)
                if (g[r][c].soldierType == SoldierType::Null) {
                    g[r][c] = s;
                    return;
                }
    };
    for (const SoldierValue& s : melee) meleeFront ? place(s, {2, 1, 0}) : place(s, {0, 1, 2});
    for (const SoldierValue& s : ranged) meleeFront ? place(s, {0, 1, 2}) : place(s, {2, 1, 0});
    return g;
}

std::string Describe(const Army& army) {
    std::string s;
    for (int l = 15; l >= 1; --l) {
        if (army.warriors[l])
            s += fmt::format("{}{}W{}", s.empty() ? "" : " ",
                             army.warriors[l] > 1 ? fmt::format("{}x", army.warriors[l]) : "", l);
        if (army.archers[l])
            s += fmt::format("{}{}A{}", s.empty() ? "" : " ",
                             army.archers[l] > 1 ? fmt::format("{}x", army.archers[l]) : "", l);
    }
    return s.empty() ? "nobody" : s;
}

struct Fight {
    bool ok = false;  // the fight could be played
    FightSimulator::Result result;
    std::string board;
};

Fight Play(int level, const BoardGrid& board, std::uint64_t seed, const LevelEnemyGrid* formation = nullptr) {
    std::string error;
    Fight f;
    f.board = FightSimulator::FormatBoard(board);
    if (auto r = FightSimulator::Run(level, board, seed, &error, formation)) {
        f.ok = true;
        f.result = *r;
    } else {
        std::cerr << "prove_content: level " << level << ": " << error << '\n';
    }
    return f;
}

float Health(const BoardGrid& board) {
    float h = 0;
    for (const auto& row : board)
        for (const SoldierValue& v : row)
            if (v.soldierType != SoldierType::Null)
                if (const SoldierScriptableObject* data = ResourcesManager::GetSoldier(v.soldierType, v.soldierLevel))
                    h += static_cast<float>(data->SoldierHealth());
    return h;
}

// How the player lays its army out: the better of the two ways, or always one of them.
enum class Layout { Best, MeleeFront, MeleeBack };
Layout g_layout = Layout::Best;

// The better of the two ways of laying the army out (or the one asked for).
Fight Best(int level, const Army& army, std::uint64_t seed) {
    if (g_layout != Layout::Best) return Play(level, Arrange(army, g_layout == Layout::MeleeFront), seed);
    Fight front = Play(level, Arrange(army, true), seed);
    if (front.ok && front.result.won && front.result.player.alive == army.Count()) return front;
    Fight back = Play(level, Arrange(army, false), seed);
    if (!back.ok) return front;
    if (!front.ok) return back;
    if (back.result.won != front.result.won) return back.result.won ? back : front;
    return back.result.player.health > front.result.player.health ? back : front;
}

struct Totals {
    int soldiers = 0;
    long health = 0;
    long power = 0;
    int dragons = 0;
};

Totals EnemyTotals(int level) {
    Totals t;
    if (auto grid = ResourcesManager::GetLevelEnemies(level))
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const LevelEnemy& e = (*grid)(r, c);
                if (e.soldierType == SoldierType::Null) continue;
                const SoldierScriptableObject* data = ResourcesManager::GetSoldier(e.soldierType, e.soldierLevel);
                if (!data) continue;
                ++t.soldiers;
                t.health += data->SoldierHealth();
                t.power += data->SoldierPower();
                if (e.soldierType == SoldierType::Dragon) ++t.dragons;
            }
    return t;
}

// ---- Merges ------------------------------------------------------------------------------------

// One soldier of level k + 1 against the two of level k, on the player's side and then on the
// enemy's; the merged soldier must win both fights.
bool ProveMerges(std::uint64_t seed, bool quiet) {
    bool ok = true;
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer}) {
        for (int k = 1; k < MaxSoldierLevel(kind); ++k) {
            auto cells = std::make_shared<std::array<std::array<LevelEnemy, kColumns>, kRows>>();
            auto grid = [&] {
                std::array<std::array<const LevelEnemy*, kColumns>, kRows> p{};
                for (int r = 0; r < kRows; ++r)
                    for (int c = 0; c < kColumns; ++c) p[r][c] = &(*cells)[r][c];
                return LevelEnemyGrid(p, cells);
            };
            // Merged on the player's side, against the pair.
            BoardGrid merged{};
            merged[1][2] = {kind, k + 1};
            (*cells)[1][1] = {kind, k};
            (*cells)[1][3] = {kind, k};
            const LevelEnemyGrid pair = grid();
            const Fight a = Play(1, merged, seed, &pair);
            // The pair on the player's side, against the merged one.
            BoardGrid two{};
            two[1][1] = {kind, k};
            two[1][3] = {kind, k};
            *cells = {};
            (*cells)[1][2] = {kind, k + 1};
            const LevelEnemyGrid one = grid();
            const Fight b = Play(1, two, seed, &one);
            const bool held = a.ok && a.result.won && b.ok && !b.result.won;
            ok = ok && held;
            if (!quiet || !held)
                std::cout << fmt::format("merge {} {} -> {}: merged {} ({:.1f}s, {} health left); pair {} ({:.1f}s)\n",
                                         ToString(kind), k, k + 1, a.result.won ? "wins" : "LOSES", a.result.seconds,
                                         a.result.player.health, b.result.won ? "WINS" : "loses", b.result.seconds);
        }
    }
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the designed levels in the real game to check what the content promises"};
    int from = 1, to = kLevels, every = 1;
    std::uint64_t seed = 1;
    bool table = false, noWeaker = false, quiet = false, noMerges = false;
    app.add_option("--from", from, "First level to play")->check(CLI::Range(1, kLevels));
    app.add_option("--to", to, "Last level to play")->check(CLI::Range(1, kLevels));
    app.add_option("--every", every, "Play every K-th level only (peaks and levels 1 to 3 always)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the fights");
    app.add_flag("--table", table, "Also find the weakest winning board and print the curve table");
    app.add_flag("--no-weaker", noWeaker, "Do not check that a weaker board loses");
    app.add_flag("--no-merges", noMerges, "Do not check the merges");
    app.add_flag("--quiet", quiet, "Print only what fails");
    std::string layout = "best";
    app.add_option("--layout", layout, "How the player lays its army out: best (of the two), melee-front, melee-back")
        ->check(CLI::IsMember({"best", "melee-front", "melee-back"}));
    CLI11_PARSE(app, argc, argv);
    Log::SetLevel("error");
    g_layout = layout == "melee-front" ? Layout::MeleeFront : layout == "melee-back" ? Layout::MeleeBack : Layout::Best;

    bool ok = true;
    if (!noMerges) ok = ProveMerges(seed, quiet) && ok;

    const std::vector<Earned> player = ModelPlayer();
    std::vector<std::string> rows;
    if (!quiet)
        std::cout << "level enemy(soldiers health power dragons) | earned board: result seconds left | weaker\n";
    for (int level = from; level <= to; ++level) {
        if (level > 3 && level % 10 != 0 && (level - from) % every != 0) continue;
        const Totals enemy = EnemyTotals(level);
        const Army& army = player[level].army;
        Fight earned = level <= 3 ? Play(level, TutorialBoard(level), seed) : Best(level, army, seed);
        const bool won = earned.ok && earned.result.won;
        std::string weakerText = "-";
        bool weakerLost = true;
        if (!noWeaker) {
            const Army weaker = level <= 3 ? Army{} : army.Weaker();
            if (weaker.Count() > 0) {
                const Fight w = Best(level, weaker, seed);
                weakerLost = w.ok && !w.result.won;
                weakerText = fmt::format("{} {}", Describe(weaker), weakerLost ? "loses" : "WINS");
            } else {
                weakerText = "nobody loses";
            }
        }
        const bool held = won && weakerLost;
        ok = ok && held;
        BoardGrid fought{};
        if (auto parsed = FightSimulator::ParseBoard(earned.board, nullptr)) fought = *parsed;
        const float h = Health(fought);
        if (!quiet || !held)
            std::cout << fmt::format("{:3} {:2} {:7} {:6} {} | {} {}: {} {:.1f}s {:.2f} | {}\n", level, enemy.soldiers,
                                     enemy.health, enemy.power, enemy.dragons, level <= 3 ? "tutorial" : Describe(army),
                                     earned.board, won ? "won" : "LOST", earned.result.seconds,
                                     h > 0 ? earned.result.player.health / h : 0.0, weakerText);
        if (table && (level <= 3 || level % 10 == 0 || level == 5 || level == 15 || level == 25)) {
            // The weakest winning board: the earliest point of the player's progress whose army wins
            // (the boards only grow stronger along the way, so a halving search finds it).
            auto playAt = [&](int earlier) {
                return earlier <= 3 ? Play(level, TutorialBoard(earlier), seed)
                                    : Best(level, player[earlier].army, seed);
            };
            int lo = 1, hi = level;
            Fight found = earned;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                const Fight f = playAt(mid);
                if (f.ok && f.result.won) {
                    hi = mid;
                    found = f;
                } else {
                    lo = mid + 1;
                }
            }
            if (hi == level) found = earned;
            const std::string weakest = !(found.ok && found.result.won) ? std::string("none")
                                        : hi <= 3                       ? fmt::format("tutorial board of level {}", hi)
                                                  : fmt::format("{} (level {})", Describe(player[hi].army), hi);
            const double seconds = found.result.seconds;
            rows.push_back(fmt::format("| {} | {} | {} | {} | {} | {} | {:.1f} |", level, enemy.soldiers, enemy.health,
                                       enemy.power, enemy.dragons, weakest, seconds));
        }
    }
    if (table) {
        std::cout << "\n| level | enemies | health | power | dragons | weakest winning board found | seconds |\n";
        std::cout << "|---|---|---|---|---|---|---|\n";
        for (const std::string& r : rows) std::cout << r << '\n';
    }
    std::cout << (ok ? "every promise holds\n" : "some promises are broken\n");
    return ok ? 0 : 1;
}
