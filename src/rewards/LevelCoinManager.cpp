/*
 * Turns the end of a fight into coins. A game-over or level-win event sets the base amount and
 * opens the offer; while _multiplyCoinActivation holds, the label follows the selector frame by
 * frame. Either payment path closes the offer before it pays, so an offer pays at most once, and
 * then starts the routine that leads to the next level.
 */
#include "rewards/LevelCoinManager.h"

#include <algorithm>
#include <limits>

#include "battle/SoldierAttackController.h"
#include "board/ManagerAddingSoldier.h"
#include "core/GameManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"
#include "rewards/CoefficientSelector.h"
#include "rewards/CoinManager.h"
#include "services/AdManager.h"

namespace {
// Products are formed in 64 bits and brought back here: a negative gives 0, one past the 32-bit
// range gives 2147483647.
std::int32_t Capped(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void LevelCoinManager::Awake() {
    _coefficientSelector = scene().Find<CoefficientSelector>();
    _managerAddingSoldier = scene().Find<ManagerAddingSoldier>();
    GameManager* gm = GameManager::Instance();
    gm->SubscribeEvents(GameEventType::GameOver, Action<>([this] { SetLevelCoin(false); }));
    gm->SubscribeEvents(GameEventType::LevelWin, Action<>([this] { SetLevelCoin(true); }));
}

void LevelCoinManager::Update() {
    // The player sees the multiplied amount follow the pointer.
    if (_multiplyCoinActivation && levelCoinText) {
        const int c = _coefficientSelector ? _coefficientSelector->currentCoefficient() : 1;
        levelCoinText->SetText(AbbreviatedNumber::ToAbbreviation(Capped(static_cast<std::int64_t>(_coinCount) * c)));
    }
}

std::int32_t LevelCoinManager::BaseAmount(bool levelWin, std::int32_t p, std::int32_t n, std::int32_t mainLevelNumber,
                                          std::int32_t maxLevelNumber) {
    std::int64_t amount;
    if (levelWin && mainLevelNumber >= maxLevelNumber) {
        amount = 121;
    } else {
        // Adding 50 before the division by 100 rounds in whole numbers: n = 3 gives 290 / 100 = 2,
        // and with p = 50 the amount is 100.
        amount = static_cast<std::int64_t>(p) * ((static_cast<std::int64_t>(n) * 80 + 50) / 100);
    }
    // A fight with p or n at 0 comes to 0 above and is raised to 10.
    return Capped(std::max<std::int64_t>(amount, 10));
}

void LevelCoinManager::SetLevelCoin(bool levelWin) {
    _multiplyCoinActivation = true;
    const std::int32_t n = _managerAddingSoldier ? _managerAddingSoldier->TotalAddedSoldiersCount() : 0;
    const std::int32_t p = soldierAttackController ? soldierAttackController->lostHealthPercentage() : 0;
    GameManager* gm = GameManager::Instance();
    _coinCount = BaseAmount(levelWin, p, n, gm->mainLevelNumber(), gm->maxLevelNumber());
    ShowLevelCoin();
}

void LevelCoinManager::ShowLevelCoin() {
    if (levelCoinText) levelCoinText->SetText(AbbreviatedNumber::ToAbbreviation(_coinCount));
}

void LevelCoinManager::GiveLevelCoin() {
    if (!_multiplyCoinActivation) return;
    _multiplyCoinActivation = false;
    // Update has been writing the multiplied amount, so the label goes back to the base that is
    // paid.
    ShowLevelCoin();
    if (CoinManager* coins = CoinManager::Instance()) coins->AddCoin(_coinCount, levelCoinTransform);
    StartRoutine(GoNewLevelIE(true));
}

void LevelCoinManager::GiveMultiplyCoinBtn() {
    if (!_multiplyCoinActivation) return;
    if (_coefficientSelector) _coefficientSelector->StopMoving();
    // The offer stays open while the advert runs; on this path GiveMultiplyCoin closes it.
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedAd(Action<>::Bind(this, &LevelCoinManager::GiveMultiplyCoin));
}

void LevelCoinManager::GiveMultiplyCoin() {
    // An offer already collected (a late reward after a plain collect) pays nothing more.
    if (!_multiplyCoinActivation) return;
    _multiplyCoinActivation = false;
    const int c = _coefficientSelector ? _coefficientSelector->GetCoefficient() : 1;
    _coinCount = Capped(static_cast<std::int64_t>(_coinCount) * c);
    ShowLevelCoin();
    if (CoinManager* coins = CoinManager::Instance()) coins->AddCoin(_coinCount, levelCoinTransform);
    StartRoutine(GoNewLevelIE(false));
}

Routine LevelCoinManager::GoNewLevelIE(bool showAd) {
    co_await Wait(2.0);
    GameManager* gm = GameManager::Instance();
    gm->NewLevel();
    // Read after NewLevel, so the number tested is the one that call leaves. The multiplied path
    // passes false, so no second advert follows the rewarded one.
    if (showAd && gm->mainLevelNumber() >= 3) {
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    }
}
