#include "scenes/ReferencePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/SoldierAttackController.h"
#include "board/ManagerAddingSoldier.h"
#include "board/SoldierLevels.h"
#include "boosters/BoosterManager.h"
#include "core/GameManager.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "presentation/TutorialManager.h"
#include "rewards/ChanceChest.h"
#include "rewards/ChestKeyManager.h"
#include "rewards/CoinManager.h"
#include "scenes/FightSimulator.h"
#include "services/AdManager.h"

namespace {
using Status = GameManager::GameStatus;
constexpr int kRows = TileManager::kRows;
constexpr int kColumns = TileManager::kColumns;
constexpr int kBoosters = 5;
constexpr int kChanceChests = 9;
constexpr int kMostBoostersAFight = 3;
// The tutorial's steps run from 0; at 6 it is over.
constexpr int kTutorialSteps = 6;
// Longer than any fight, reward and advert together: beyond it the game has stopped answering.
constexpr double kLongestWait = 700.0;
// A message comes a second after it is asked for: a player glances up before moving on.
constexpr double kGlance = 1.1;
// How often the player who watches adverts looks whether the fight is close.
constexpr double kBoosterGlance = 0.5;
// The coin chest crosses the field in under this many seconds.
constexpr double kChestCrossing = 15.0;

// The row that faces the enemy first, then the others; each row from the middle outwards.
constexpr std::array<int, kRows> kFrontToBack{2, 1, 0};
constexpr std::array<int, kColumns> kCentreOut{2, 1, 3, 0, 4};

// What opens over the board and the control that closes it, topmost first.
struct Overlay {
    const char* panel;
    const char* close;
};
constexpr std::array<Overlay, 10> kOverlays{{
    {"ReviewMessage", "ReviewCloseButton"},
    {"BannerPanelObject", "BannerCloseButton"},
    {"NewEnvironmentMessage", "NewEnvironmentCloseButton"},
    {"NewBoosterMessage", "NewBoosterCloseButton"},
    {"NewCardMessageObject", "NewCardCloseButton"},
    {"NoInternetMessageObject", "CheckInternetButton"},
    {"ChanceChestPanel", nullptr},  // its chests are opened, not closed
    {"CardsPanel", "CardsCloseButton"},
    {"BoosterShopPanel", "BoosterShopCloseButton"},
    {"ChestMessage", "ChestCloseButton"},
}};

// How strong a soldier stands: level first; a Warrior holds the front better than an Archer.
int Strength(const SoldierValue& s) {
    if (s.soldierType == SoldierType::Null) return -1;
    return s.soldierLevel * 2 + (s.soldierType == SoldierType::Warrior ? 1 : 0);
}
bool Same(const SoldierValue& a, const SoldierValue& b) {
    return a.soldierType == b.soldierType && (a.soldierType == SoldierType::Null || a.soldierLevel == b.soldierLevel);
}
}  // namespace

std::optional<ReferencePlayer::Policy> ReferencePlayer::ParsePolicy(const std::string& text) {
    if (text == "thrifty") return Policy::Thrifty;
    if (text == "adverts") return Policy::Adverts;
    return std::nullopt;
}

const char* ReferencePlayer::ToString(Policy policy) { return policy == Policy::Thrifty ? "thrifty" : "adverts"; }

nlohmann::ordered_json ReferencePlayer::ToJson(const Attempt& a, int attemptNumber) {
    nlohmann::ordered_json j;
    j["level"] = a.level;
    j["attempt"] = attemptNumber;
    j["result"] = a.won ? "win" : "loss";
    j["seconds"] = std::round(a.seconds * 100.0) / 100.0;
    j["coinsBefore"] = a.coinsBefore;
    j["coinsAfter"] = a.coinsAfter;
    j["recruits"] = a.recruits;
    j["boostersUsed"] = a.boostersUsed;
    j["adverts"] = a.adverts;
    j["board"] = FightSimulator::FormatBoard(a.board);
    j["enemyHealth"] = std::lround(a.enemyHealth);
    j["playerHealth"] = std::lround(a.playerHealth);
    return j;
}

ReferencePlayer::ReferencePlayer(ScenarioRunner& runner, Policy policy) : _runner(runner), _policy(policy) {}

Scene& ReferencePlayer::scene() const { return _runner.host().scene(); }

bool ReferencePlayer::Shows(const std::string& name) const {
    Object* o = scene().FindObject(name);
    return o && o->activeInHierarchy();
}

bool ReferencePlayer::Click(const std::string& name) {
    std::string error;
    if (_runner.RunLine("click " + name, 0, error)) return true;
    _error = error;
    return false;
}

bool ReferencePlayer::Drag(int fromRow, int fromColumn, int toRow, int toColumn) {
    std::string error;
    const std::string line = "drag " + std::to_string(fromRow) + " " + std::to_string(fromColumn) + " " +
                             std::to_string(toRow) + " " + std::to_string(toColumn);
    if (_runner.RunLine(line, 0, error)) return true;
    _error = error;
    return false;
}

void ReferencePlayer::Seconds(double seconds) { _runner.Seconds(seconds); }

int ReferencePlayer::Coins() const {
    CoinManager* coins = scene().Find<CoinManager>();
    return coins ? coins->GetCoinAmount() : 0;
}

int ReferencePlayer::AdvertsWatched() const {
    AdManager* ads = scene().Find<AdManager>();
    return ads ? ads->stats().rewardedShown : 0;
}

bool ReferencePlayer::TutorialOn() const {
    TutorialManager* tutorial = scene().Find<TutorialManager>();
    return tutorial && tutorial->tutorialNumber() < kTutorialSteps;
}

int ReferencePlayer::CurrentLevel() const {
    // The level the label shows ("Level 301" once level 300 is replayed); the designed level while
    // the label cannot be read.
    if (Object* o = scene().FindObject("LevelNumberText"))
        if (Text* label = o->GetComponent<Text>()) {
            const std::string& text = label->text();
            const std::size_t digits = text.find_first_of("0123456789");
            long shown = 0;
            if (digits != std::string::npos && ScenarioRunner::ParseLong(text.substr(digits), shown) && shown > 0)
                return static_cast<int>(shown);
        }
    GameManager* gm = scene().Find<GameManager>();
    return gm ? gm->mainLevelNumber() : 0;
}

bool ReferencePlayer::ChanceChestStep() {
    ChestKeyManager* keys = scene().Find<ChestKeyManager>();
    for (int i = 0; i < kChanceChests && keys && keys->keyCount() > 0; ++i) {
        // An opened chest shows its prize: the player taps one still shut.
        const std::string name = "ChanceChest" + std::to_string(i);
        Object* root = scene().FindObject(name);
        ChanceChest* chest = root ? root->GetComponent<ChanceChest>() : nullptr;
        if (chest && !chest->chestHasOpened() && Shows(name + ".ButtonObject")) return Click(name + ".ButtonObject");
    }
    if (_policy == Policy::Adverts && !_refilledKeys && Shows("KeyButtonObject")) {
        _refilledKeys = true;
        return Click("KeyButtonObject");
    }
    if (Shows("NoThanksButtonObject")) return Click("NoThanksButtonObject");
    // The way out comes a few seconds after the last key.
    _runner.Frames(1);
    return true;
}

bool ReferencePlayer::CloseOverlays() {
    const double limit = scene().time() + kLongestWait;
    for (;;) {
        if (_runner.stopped()) return false;
        AdManager* ads = scene().Find<AdManager>();
        if (scene().time() > limit) {
            _error = "something stays over the board";
            for (const Overlay& o : kOverlays)
                if (Shows(o.panel)) _error += std::string(": ") + o.panel;
            if (ads && ads->IsBlockingBoard()) _error += ": an advert";
            return false;
        }
        // An advert on screen plays to its end.
        if (ads && ads->IsBlockingBoard() && !Shows("BannerPanelObject")) {
            _runner.Frames(1);
            continue;
        }
        const Overlay* open = nullptr;
        for (const Overlay& o : kOverlays)
            if (Shows(o.panel)) {
                open = &o;
                break;
            }
        if (open && open->panel == std::string("ChanceChestPanel")) {
            if (!ChanceChestStep()) return false;
            continue;
        }
        _refilledKeys = false;
        if (!open) {
            _triedChestGift = false;
            return true;
        }
        // The player who watches adverts takes the coin chest's gift; when no advert came, it closes
        // the offer.
        const char* control = open->close;
        if (_policy == Policy::Adverts && open->panel == std::string("ChestMessage") && !_triedChestGift) {
            control = "ChestAdButton";
            _triedChestGift = true;
        }
        if (!Click(control)) return false;
    }
}

void ReferencePlayer::Recruit(int& recruits) {
    ManagerAddingSoldier* recruiter = scene().Find<ManagerAddingSoldier>();
    TileManager* board = scene().Find<TileManager>();
    if (!recruiter || !board) return;
    for (int guard = 0; guard < kRows * kColumns && board->CheckCanAddSoldier(); ++guard) {
        // The cheaper of the two buttons that show; a tie goes to the Warrior.
        std::optional<SoldierType> pick;
        int price = 0;
        for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer}) {
            const char* button = kind == SoldierType::Warrior ? "WarriorButton" : "ArcherButton";
            if (!Shows(button)) continue;
            const int p = recruiter->GetPrice(kind);
            if (!pick || p < price) {
                pick = kind;
                price = p;
            }
        }
        if (!pick || price > Coins()) return;
        const int before = recruiter->TotalAddedSoldiersCount();
        if (!Click(*pick == SoldierType::Warrior ? "WarriorButton" : "ArcherButton")) return;
        if (recruiter->TotalAddedSoldiersCount() == before) return;
        ++recruits;
    }
}

void ReferencePlayer::MergePairs() {
    TileManager* board = scene().Find<TileManager>();
    if (!board) return;
    // Each merge leaves one soldier fewer: the board runs out of pairs within its tile count.
    for (int guard = 0; guard < kRows * kColumns; ++guard) {
        const TileManager::BoardGrid grid = board->CurrentGrid();
        bool merged = false;
        for (int a = 0; a < kRows * kColumns && !merged; ++a) {
            const SoldierValue& first = grid[a / kColumns][a % kColumns];
            if (first.soldierType == SoldierType::Null || first.soldierLevel >= MaxSoldierLevel(first.soldierType))
                continue;
            for (int b = a + 1; b < kRows * kColumns; ++b) {
                if (!Same(first, grid[b / kColumns][b % kColumns])) continue;
                if (!Drag(a / kColumns, a % kColumns, b / kColumns, b % kColumns)) return;
                merged = true;
                break;
            }
        }
        if (!merged) return;
    }
}

TileManager::BoardGrid ReferencePlayer::StrongestInFront(const TileManager::BoardGrid& board) {
    std::vector<SoldierValue> army;
    for (const auto& row : board)
        for (const SoldierValue& s : row)
            if (s.soldierType != SoldierType::Null) army.push_back(s);
    std::stable_sort(army.begin(), army.end(),
                     [](const SoldierValue& a, const SoldierValue& b) { return Strength(a) > Strength(b); });
    TileManager::BoardGrid out{};
    std::size_t next = 0;
    for (int r : kFrontToBack)
        for (int c : kCentreOut)
            if (next < army.size()) out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = army[next++];
    return out;
}

void ReferencePlayer::PlaceStrongestInFront() {
    TileManager* board = scene().Find<TileManager>();
    if (!board) return;
    std::vector<std::pair<int, int>> slots;
    for (int r : kFrontToBack)
        for (int c : kCentreOut) slots.emplace_back(r, c);
    const TileManager::BoardGrid wanted = StrongestInFront(board->CurrentGrid());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto [r, c] = slots[i];
        const SoldierValue& want = wanted[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (want.soldierType == SoldierType::Null) break;
        const TileManager::BoardGrid grid = board->CurrentGrid();
        if (Same(grid[r][c], want)) continue;
        // The wanted soldier from a later slot: a drag onto the slot moves it there or swaps the two.
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            const auto [fr, fc] = slots[j];
            if (!Same(grid[fr][fc], want)) continue;
            if (!Drag(fr, fc, r, c)) return;
            break;
        }
    }
}

void ReferencePlayer::UseBoostersIfClose() {
    if (_policy != Policy::Adverts) return;
    BoosterManager* boosters = scene().Find<BoosterManager>();
    Object* own = scene().FindObject("SoldierAttackController");
    Object* enemy = scene().FindObject("EnemySoldierAttackController");
    if (!boosters || !own || !enemy || boosters->numberOfBoostersUsed() >= kMostBoostersAFight) return;
    auto* a = own->GetComponent<SoldierAttackController>();
    auto* e = enemy->GetComponent<SoldierAttackController>();
    if (!a || !e || a->maxHealth() <= 0.0f || e->maxHealth() <= 0.0f) return;
    // Close: the army has lost a larger share of its health than the enemy has.
    if (a->currentHealth() / a->maxHealth() >= e->currentHealth() / e->maxHealth()) return;
    for (int n = kBoosters - 1; n >= 0; --n) {
        const std::string button = "BoosterButton" + std::to_string(n);
        if (boosters->IsLocked(n) || !Shows(button)) continue;
        // With none left the press offers an advert for two more; the next glance fires one.
        Click(button);
        return;
    }
}

void ReferencePlayer::TakeCoinChest() {
    if (_policy != Policy::Adverts || !Shows("ChestObject")) return;
    Object* chest = scene().FindObject("CoinChest");
    if (!chest) return;
    // It drifts in from the left edge: the finger waits until it is well inside the screen.
    const double limit = scene().time() + kChestCrossing;
    while (Shows("ChestObject") && scene().time() < limit && !_runner.stopped()) {
        const std::optional<Vector2> at = _runner.host().ScreenPointOf(*chest);
        const float width = scene().screenSize().x;
        if (at && at->x > width * 0.15f && at->x < width * 0.85f) {
            if (Click("CoinChest")) CloseOverlays();
            return;
        }
        _runner.Frames(1);
    }
}

bool ReferencePlayer::WaitForHome(double limitSeconds) {
    GameManager* gm = scene().Find<GameManager>();
    const double limit = scene().time() + limitSeconds;
    while (!_runner.stopped()) {
        if (!CloseOverlays()) return false;
        // The tutorial hides the attack until its recruit is made: the home panel is the home screen.
        if (gm && gm->gameStatus() == Status::Idle && Shows("HomePanel")) return true;
        if (scene().time() > limit) {
            _error = "the home screen never came back";
            return false;
        }
        _runner.Frames(1);
    }
    return false;
}

std::optional<ReferencePlayer::Attempt> ReferencePlayer::PlayAttempt(std::string& error) {
    _error.clear();
    auto fail = [&]() -> std::optional<Attempt> {
        error = _error.empty() ? std::string("the run was stopped") : _error;
        return std::nullopt;
    };
    GameManager* gm = scene().Find<GameManager>();
    if (!gm) {
        error = "no game on screen";
        return std::nullopt;
    }
    if (!WaitForHome(kLongestWait)) return fail();

    Attempt attempt;
    attempt.level = CurrentLevel();
    attempt.coinsBefore = Coins();
    const int advertsBefore = AdvertsWatched();

    // Between fights: the coin chest's gift, recruits, merges, the places; a message may come a moment
    // after any of them.
    TakeCoinChest();
    if (!_error.empty()) return fail();
    Recruit(attempt.recruits);
    if (!_error.empty()) return fail();
    MergePairs();
    if (!_error.empty()) return fail();
    // During the tutorial the board stays where its hand expects it.
    if (!TutorialOn()) PlaceStrongestInFront();
    if (!_error.empty()) return fail();
    Seconds(kGlance);
    if (!WaitForHome(kLongestWait)) return fail();

    TileManager* board = scene().Find<TileManager>();
    if (board) attempt.board = board->CurrentGrid();
    if (!Click("AttackButton")) return fail();
    if (gm->gameStatus() != Status::Playing) {
        error = "the attack did not start a fight";
        return std::nullopt;
    }
    const double start = scene().time();
    if (Object* o = scene().FindObject("SoldierAttackController"))
        if (auto* c = o->GetComponent<SoldierAttackController>()) attempt.playerHealth = c->maxHealth();
    if (Object* o = scene().FindObject("EnemySoldierAttackController"))
        if (auto* c = o->GetComponent<SoldierAttackController>()) attempt.enemyHealth = c->maxHealth();

    double nextGlance = start + kBoosterGlance;
    while (gm->gameStatus() == Status::Playing && !_runner.stopped()) {
        if (scene().time() > start + kLongestWait) {
            error = "the fight never ended";
            return std::nullopt;
        }
        if (scene().time() >= nextGlance) {
            nextGlance = scene().time() + kBoosterGlance;
            if (!CloseOverlays()) return fail();
            UseBoostersIfClose();
        }
        _runner.Frames(1);
    }
    if (_runner.stopped()) return fail();
    attempt.won = gm->gameStatus() == Status::LevelWin;
    attempt.seconds = scene().time() - start;
    if (BoosterManager* boosters = scene().Find<BoosterManager>())
        attempt.boostersUsed = boosters->numberOfBoostersUsed();

    // The reward: collected, or multiplied by an advert.
    const double limit = scene().time() + kLongestWait;
    while (!Shows("CollectButton") && !_runner.stopped()) {
        if (scene().time() > limit) {
            _error = "the reward never showed";
            return fail();
        }
        if (!CloseOverlays()) return fail();
        _runner.Frames(1);
    }
    if (!CloseOverlays()) return fail();
    const bool multiply = _policy == Policy::Adverts && Shows("MultiplyButton");
    if (!Click(multiply ? "MultiplyButton" : "CollectButton")) return fail();
    // The next level comes two seconds after the reward; the house banner or an advert may follow it,
    // and the chance chests open over it: the coins are counted before those.
    while (gm->gameStatus() != Status::Idle && !_runner.stopped()) {
        if (scene().time() > limit) {
            _error = "the next level never came";
            return fail();
        }
        if (!CloseOverlays()) return fail();
        _runner.Frames(1);
    }
    attempt.coinsAfter = Coins();
    if (!WaitForHome(kLongestWait)) return fail();
    attempt.adverts = AdvertsWatched() - advertsBefore;
    return attempt;
}
