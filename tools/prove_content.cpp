// prove_content: plays the designed levels in the real game, headless, to check what the content
// promises a player:
//   - the tutorial's boards win levels 1, 2 and 3;
//   - a merge makes an army stronger: one soldier of level k + 1 beats the two of level k it was
//     made from, whichever side it fights on;
//   - every level is won by the boards that the thrifty reference player (warmerge-autoplay's, who
//     never watches an advert) wins it with in its campaigns of seeds 1 to 3, played here from a
//     first run, and a clearly weaker board (every soldier of it one level lower) loses it.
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
#include "platform/assets/Resources.h"
#include "platform/scene/Log.h"
#include "scenes/AutoplayCampaign.h"
#include "scenes/FightSimulator.h"
#include "scenes/ReferencePlayer.h"

namespace {
using BoardGrid = TileManager::BoardGrid;
constexpr int kRows = TileManager::kRows;
constexpr int kColumns = TileManager::kColumns;
constexpr int kLevels = LevelManager::kLevelCount;

// ---- The thrifty reference player's boards ----------------------------------------------------

struct Army {
    std::array<int, 16> warriors{};
    std::array<int, 16> archers{};

    int Count() const {
        int n = 0;
        for (int l = 1; l < 16; ++l) n += warriors[l] + archers[l];
        return n;
    }
};

Army ArmyOf(const BoardGrid& board) {
    Army a;
    for (const auto& row : board)
        for (const SoldierValue& v : row)
            if (v.soldierType == SoldierType::Warrior)
                a.warriors[static_cast<std::size_t>(v.soldierLevel)]++;
            else if (v.soldierType == SoldierType::Archer)
                a.archers[static_cast<std::size_t>(v.soldierLevel)]++;
    return a;
}

// The same board with every soldier one level lower, where it stands; those of level 1 are gone.
BoardGrid Weaker(const BoardGrid& board) {
    BoardGrid g = board;
    for (auto& row : g)
        for (SoldierValue& v : row)
            if (v.soldierType != SoldierType::Null) {
                if (v.soldierLevel > 1)
                    v.soldierLevel--;
                else
                    v = {};
            }
    return g;
}

// The seeds of the campaigns whose boards the levels must be won with (scripts/balance's).
constexpr std::array<std::uint64_t, 3> kCampaignSeeds{1, 2, 3};
constexpr int kMostAttempts = 50;

// By campaign, by level: the board that won the level (its first try's, but where the campaign lost
// a try there, as the content may plan, the one it won the retry with).
std::optional<std::vector<std::vector<BoardGrid>>> CampaignBoards(int levels) {
    std::vector<std::vector<BoardGrid>> out;
    for (std::uint64_t seed : kCampaignSeeds) {
        std::string error;
        const auto attempts =
            AutoplayCampaign::PlayFromFirstRun(ReferencePlayer::Policy::Thrifty, seed, levels, kMostAttempts, error);
        if (!attempts) {
            std::cerr << "prove_content: the thrifty campaign of seed " << seed << ": " << error << '\n';
            return std::nullopt;
        }
        std::vector<BoardGrid> boards(static_cast<std::size_t>(kLevels + 1));
        for (const ReferencePlayer::Attempt& a : *attempts)
            if (a.level >= 1 && a.level <= kLevels && a.won) boards[static_cast<std::size_t>(a.level)] = a.board;
        out.push_back(std::move(boards));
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

// How the player lays its army out: where the campaign stood it, or always one of the two ways.
enum class Layout { Campaign, MeleeFront, MeleeBack };
Layout g_layout = Layout::Campaign;

Fight Laid(int level, const BoardGrid& board, std::uint64_t seed) {
    if (g_layout == Layout::Campaign) return Play(level, board, seed);
    return Play(level, Arrange(ArmyOf(board), g_layout == Layout::MeleeFront), seed);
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
    app.add_option("--layout", layout,
                   "How the player lays its army out: best (where the campaign stood it), melee-front, melee-back")
        ->check(CLI::IsMember({"best", "melee-front", "melee-back"}));
    CLI11_PARSE(app, argc, argv);
    Log::SetLevel("error");
    Resources::SetRoot(Resources::FindRoot(argc > 0 ? argv[0] : ""));
    g_layout = layout == "melee-front"  ? Layout::MeleeFront
               : layout == "melee-back" ? Layout::MeleeBack
                                        : Layout::Campaign;

    bool ok = true;
    if (!noMerges) ok = ProveMerges(seed, quiet) && ok;

    const auto campaigns = CampaignBoards(to);
    if (!campaigns) return 2;
    const std::vector<BoardGrid>& first = campaigns->front();  // the table's campaign
    std::vector<std::string> rows;
    if (!quiet)
        std::cout << "level enemy(soldiers health power dragons) | each campaign's board: result seconds left | "
                     "weaker\n";
    for (int level = from; level <= to; ++level) {
        if (level > 3 && level % 10 != 0 && (level - from) % every != 0) continue;
        const Totals enemy = EnemyTotals(level);
        bool held = true;
        std::string fights, weakerText;
        Fight earned;
        for (std::size_t c = 0; c < campaigns->size(); ++c) {
            const BoardGrid& board =
                level <= 3 ? TutorialBoard(level) : (*campaigns)[c][static_cast<std::size_t>(level)];
            const Fight f = level <= 3 ? Play(level, board, seed) : Laid(level, board, seed);
            if (c == 0) earned = f;
            const bool won = f.ok && f.result.won;
            const float h = Health(board);
            fights += fmt::format(" {} {:.1f}s {:.2f}", won ? "won" : "LOST", f.result.seconds,
                                  h > 0 ? f.result.player.health / h : 0.0);
            bool weakerLost = true;
            if (!noWeaker) {
                const BoardGrid weaker = Weaker(board);
                if (ArmyOf(weaker).Count() > 0) {
                    const Fight w = Laid(level, weaker, seed);
                    weakerLost = w.ok && !w.result.won;
                    weakerText += fmt::format(" {}", weakerLost ? "loses" : "WINS");
                } else {
                    weakerText += " nobody";
                }
            }
            held = held && won && weakerLost;
            if (level <= 3) break;  // the tutorial's board is every campaign's
        }
        ok = ok && held;
        if (!quiet || !held)
            std::cout << fmt::format(
                "{:3} {:2} {:7} {:6} {} | {}:{} | weaker:{}\n", level, enemy.soldiers, enemy.health, enemy.power,
                enemy.dragons,
                level <= 3 ? std::string("tutorial") : Describe(ArmyOf(first[static_cast<std::size_t>(level)])), fights,
                noWeaker ? std::string(" -") : weakerText);
        if (table && (level <= 3 || level % 10 == 0 || level == 5 || level == 15 || level == 25)) {
            // The weakest winning board: the earliest board of the first campaign that wins (its
            // boards only grow stronger along the way, so a halving search finds it).
            auto playAt = [&](int earlier) {
                return earlier <= 3 ? Play(level, TutorialBoard(earlier), seed)
                                    : Laid(level, first[static_cast<std::size_t>(earlier)], seed);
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
            const std::string weakest =
                !(found.ok && found.result.won) ? std::string("none")
                : hi <= 3                       ? fmt::format("tutorial board of level {}", hi)
                          : fmt::format("{} (level {})", Describe(ArmyOf(first[static_cast<std::size_t>(hi)])), hi);
            rows.push_back(fmt::format("| {} | {} | {} | {} | {} | {} | {:.1f} |", level, enemy.soldiers, enemy.health,
                                       enemy.power, enemy.dragons, weakest, found.result.seconds));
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
