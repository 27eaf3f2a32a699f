#include "board/ManagerAddingSoldier.h"

#include <algorithm>
#include <limits>

#include "board/TileManager.h"
#include "boosters/BoosterManager.h"
#include "core/GameManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"
#include "rewards/ChanceChestManager.h"
#include "rewards/CoinChestController.h"
#include "rewards/CoinManager.h"
#include "services/AdManager.h"

namespace {
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
}

void ManagerAddingSoldier::Awake() {
    if (!SafePlayerPrefs::HasKey(_warriorCountKey)) SafePlayerPrefs::SetString(_warriorCountKey, "0");
    if (!SafePlayerPrefs::HasKey(_archerCountKey)) SafePlayerPrefs::SetString(_archerCountKey, "0");
    _boosterManager = scene().Find<BoosterManager>();
    GameManager::Instance()->SubscribeEvents(GameEventType::LoadLevel,
                                             Action<>::Bind(this, &ManagerAddingSoldier::CheckShowChest));
    _chanceChestManager = scene().Find<ChanceChestManager>();
}

void ManagerAddingSoldier::Start() {
    const Action<> update = Action<>::Bind(this, &ManagerAddingSoldier::UpdateSoldierButtonsStatus);
    if (CoinManager* coins = CoinManager::Instance()) coins->SubscribeChangeCoinEvent(update);
    if (tileManager) tileManager->SubscribeEmptyTileIsAvailableEvent(update);
    // The board tells of a free tile, never of a full one: a level that loads a full board (the
    // first one after a launch above all) would leave both buttons up, and a tap on them would do
    // nothing. Subscribed here, after every creation, this runs once the level's board is in place.
    GameManager::Instance()->SubscribeEvents(GameEventType::LoadLevel, update);
    UpdateSoldierButtonsStatus();
    if (warriorSoldierButton.button)
        warriorSoldierButton.button->onClick.Subscribe(Action<>([this] { AddSoldier(SoldierType::Warrior); }));
    if (archerSoldierButton.button)
        archerSoldierButton.button->onClick.Subscribe(Action<>([this] { AddSoldier(SoldierType::Archer); }));
}

std::int32_t ManagerAddingSoldier::Count(const std::string& key) const {
    // A damaged count starts again from 0 (one warning), which only ever lowers the price.
    return SafePlayerPrefs::GetIntRepairing(key, 0, 0, kMaxInt);
}

std::int32_t ManagerAddingSoldier::TotalAddedSoldiersCount() const {
    const std::int64_t total = static_cast<std::int64_t>(Count(_warriorCountKey)) + Count(_archerCountKey);
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, kMaxInt));
}

std::int32_t ManagerAddingSoldier::GetPrice(SoldierType kind) const {
    if (kind != SoldierType::Warrior && kind != SoldierType::Archer) return 50;
    const std::int64_t n = Count(kind == SoldierType::Warrior ? _warriorCountKey : _archerCountKey);
    if (n <= 0) return 50;
    // In 64 bits and capped, so that no count, however large, makes a price negative.
    return static_cast<std::int32_t>(std::min<std::int64_t>(150 * n + 150, kMaxInt));
}

void ManagerAddingSoldier::ShowButton(const SoldierButton& button, std::int32_t price, Image* coinBar,
                                      std::int32_t coins, bool canPay) {
    if (button.priceText) button.priceText->SetText(AbbreviatedNumber::ToAbbreviation(price));
    if (coinBar) coinBar->SetFillAmount(static_cast<float>((1.0 / price) * coins));
    if (button.adObject) button.adObject->SetActive(!canPay);
}

void ManagerAddingSoldier::UpdateSoldierButtonsStatus() {
    const std::int32_t w = GetPrice(SoldierType::Warrior);
    const std::int32_t a = GetPrice(SoldierType::Archer);
    CoinManager* coins = CoinManager::Instance();
    const std::int32_t held = coins ? coins->GetCoinAmount() : 0;
    ShowButton(warriorSoldierButton, w, warriorCoinBarValue, held, coins && coins->CheckAmountCoin(w));
    ShowButton(archerSoldierButton, a, archerCoinBarValue, held, coins && coins->CheckAmountCoin(a));
    if (GameManager::Instance()->isInTutorial()) return;  // the tutorial decides which buttons show
    const bool free = tileManager && tileManager->CheckCanAddSoldier();
    for (const SoldierButton* b : {&warriorSoldierButton, &archerSoldierButton})
        if (b->button) b->button->gameObject().SetActive(free);
}

void ManagerAddingSoldier::AddSoldier(SoldierType kind) {
    if (!tileManager || !tileManager->CheckCanAddSoldier()) return;
    const std::int32_t price = GetPrice(kind);
    CoinManager* coins = CoinManager::Instance();
    if (coins && coins->CheckAmountCoin(price)) {
        AddSoldierTile(kind);
        coins->RemoveCoin(price);
        GameManager::Instance()->NextTutorial();
        CheckShowChest();
    } else if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewardedAd(Action<>([this, kind] {
            AddSoldierTile(kind);
            AddSoldierTile(kind);
            // The board's own report comes before the count has risen, and none comes once the
            // board is full: the buttons are brought up to date here.
            UpdateSoldierButtonsStatus();
        }));
    }
    UpdateSoldierButtonsStatus();
}

void ManagerAddingSoldier::AddSoldierTile(SoldierType kind) {
    // A soldier counts (and raises the price) only when it finds a tile: an advert that pays out on
    // a full board gives nothing and costs nothing.
    if (!tileManager || !tileManager->CheckCanAddSoldier()) return;
    tileManager->AddSoldier(kind);
    AddSoldierCount(kind);
}

void ManagerAddingSoldier::AddSoldierCount(SoldierType kind) {
    if (kind != SoldierType::Warrior && kind != SoldierType::Archer) return;
    const std::string& key = kind == SoldierType::Warrior ? _warriorCountKey : _archerCountKey;
    const std::int32_t n = Count(key);
    if (n < kMaxInt) SafePlayerPrefs::SetString(key, std::to_string(n + 1));
}

// Run at every level load and after every recruit paid with coins. The recruit prices w and a drive
// the coin chest (offered from level 3 when neither soldier is affordable, with (w + a) / 2 coins),
// the chance chests' coin bound ((w + a) / 10) and the booster price coefficient ((w + a) / 2).
void ManagerAddingSoldier::CheckShowChest() {
    const std::int64_t w = GetPrice(SoldierType::Warrior);
    const std::int64_t a = GetPrice(SoldierType::Archer);
    CoinManager* coins = CoinManager::Instance();
    const bool canPayEither =
        coins && (coins->CheckAmountCoin(static_cast<int>(w)) || coins->CheckAmountCoin(static_cast<int>(a)));
    if (coinChestController && !canPayEither && GameManager::Instance()->mainLevelNumber() >= 3)
        coinChestController->ActivateChest(static_cast<int>((w + a) / 2));
    if (_chanceChestManager) _chanceChestManager->setMaxCoin(static_cast<int>((w + a) / 10));
    if (_boosterManager) _boosterManager->setPriceCoefficient(static_cast<std::int32_t>((w + a) / 2));
}
