#include "rewards/ChanceChestManager.h"

#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"
#include "rewards/BestPrizeChanceChestManager.h"
#include "rewards/ChanceChest.h"
#include "rewards/ChestKeyManager.h"
#include "rewards/CoinManager.h"
#include "rewards/CoinObjectManager.h"
#include "services/AdManager.h"

void ChanceChestManager::Awake() {
    _chestKeyManager = scene().Find<ChestKeyManager>();
    _bestPrizeChanceChestManager = scene().Find<BestPrizeChanceChestManager>();
    GameManager::Instance()->SubscribeEvents(GameEventType::LoadLevel,
                                             Action<>::Bind(this, &ChanceChestManager::ShowChanceChestPanel));
}

void ChanceChestManager::AddKey() {
    if (_chestKeyManager) _chestKeyManager->AddKey();
}

void ChanceChestManager::setMaxCoin(int value) { _maxCoinCount = value; }

void ChanceChestManager::AddNewBestPrize(const std::string& bestPrizeSprite, const Action<>& reward) {
    if (_bestPrizeChanceChestManager) _bestPrizeChanceChestManager->AddNewBestPrize(bestPrizeSprite, reward);
}

void ChanceChestManager::ShowChanceChestPanel() {
    if (!_chestKeyManager || _chestKeyManager->keyCount() < _chestKeyManager->maxKeyCount()) return;
    if (chanceChestPanel) chanceChestPanel->SetActive(true);
    if (keyButtonObject) keyButtonObject->SetActive(false);
    if (noThanksButtonObject) noThanksButtonObject->SetActive(false);
    _bestPrizeChanceChest.reset();
    if (_bestPrizeChanceChestManager) _bestPrizeChanceChest = _bestPrizeChanceChestManager->GetBestPrizeChanceChest();
    InitChests();
}

void ChanceChestManager::InitChests() {
    _bestPrizeNumber = scene().random().Range(0, static_cast<int>(chanceChests.size()));
    for (std::size_t i = 0; i < chanceChests.size(); ++i) {
        ChanceChest* chest = chanceChests[i];
        if (!chest) continue;
        chest->Init(Action<>([this, chest] { GivePrize(chest, false); }));
        if (_bestPrizeChanceChest && static_cast<int>(i) == _bestPrizeNumber)
            chest->Init(Action<>([this, chest] { GivePrize(chest, true); }), _bestPrizeChanceChest->BestPrizeSprite());
    }
}

void ChanceChestManager::GivePrize(ChanceChest* chanceChest, bool isBestPrize) {
    if (!_chestKeyManager || _chestKeyManager->keyCount() == 0) return;
    StartRoutine(GivePrizeIE(chanceChest, isBestPrize));
    RemoveKey();
}

void ChanceChestManager::RemoveKey() {
    const bool lastKey = _chestKeyManager->RemoveKey();
    // With every chest open there is nothing left to spend keys on, nor a refill on: the panel
    // goes as after the refilled keys, and the keys still held wait for the next level.
    if (AllChestsOpened()) {
        InvokeCall([this] { CloseChanceChestPanel(); }, kCloseAfterRefill);
        return;
    }
    if (lastKey) StartRoutine(EndKeyIE());
}

bool ChanceChestManager::AllChestsOpened() const {
    for (const ChanceChest* chest : chanceChests)
        if (chest && !chest->chestHasOpened()) return false;
    return true;
}

// The prize is the player's the moment the key is spent: both land in the save in the same
// frame, so closing the game while the lid is still opening loses neither. Only the show waits
// for the lid: the amount on the chest and the coins flying from it to the counter.
Routine ChanceChestManager::GivePrizeIE(ChanceChest* chanceChest, bool isBestPrize) {
    chanceChest->Open();
    int amount = 0;
    if (isBestPrize) {
        if (_bestPrizeChanceChest) _bestPrizeChanceChest->Reward();
    } else {
        amount = GetRandomCoin();
        if (CoinManager* coins = CoinManager::Instance()) coins->AddCoin(amount);
    }
    co_await Wait(kPrizeDelay);
    if (isBestPrize) co_return;
    if (Text* label = chanceChest->CoinText()) label->SetText("+" + AbbreviatedNumber::ToAbbreviation(amount));
    CoinObjectManager* flyingCoins = scene().Find<CoinObjectManager>();
    if (flyingCoins && chanceChest->CinTransform())
        flyingCoins->AddCoinObject(CoinObjectManager::CanvasPointOf(*chanceChest->CinTransform()));
}

int ChanceChestManager::GetRandomCoin() {
    const int amount = scene().random().Range(_maxCoinCount / 4, _maxCoinCount);
    return amount <= 0 ? 10 : amount;
}

Routine ChanceChestManager::EndKeyIE() {
    if (_keyIsFulled) {
        co_await Wait(kCloseAfterRefill);
        CloseChanceChestPanel();
        co_return;
    }
    co_await Wait(kKeyOfferDelay);
    if (keyButtonObject) keyButtonObject->SetActive(true);
    co_await Wait(kNoThanksDelay);
    // A refill that came while this waited leaves the way out hidden: the new keys are to be spent.
    if (noThanksButtonObject) noThanksButtonObject->SetActive(!_keyIsFulled);
}

void ChanceChestManager::FullKey() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->ShowRewardedAd(Action<>([this] {
        // Once per showing, and only while the panel is up: a second reward, or one that arrives
        // after the player left, gives no keys.
        if (_keyIsFulled || (chanceChestPanel && !chanceChestPanel->activeSelf())) return;
        if (_chestKeyManager) _chestKeyManager->FullKey();
        _keyIsFulled = true;
        if (keyButtonObject) keyButtonObject->SetActive(false);
        if (noThanksButtonObject) noThanksButtonObject->SetActive(false);
        for (ChanceChest* chest : chanceChests)
            if (chest) chest->HideOpenChestButton();
    }));
}

void ChanceChestManager::CloseChanceChestPanel() {
    _keyIsFulled = false;
    if (chanceChestPanel) chanceChestPanel->SetActive(false);
}
