/*
 * Displays one booster in the shop and forwards its two controls to the actions received in Init.
 * Init must come before SetValues, which measures against the highest level and count stored
 * there. The upgrade badge is refreshed both by SetValues and by each coin change, using the last
 * price stored.
 */
#include "boosters/BoosterItem.h"

#include "platform/scene/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"
#include "rewards/CoinManager.h"

void BoosterItem::Awake() {
    CoinManager* coins = CoinManager::Instance();
    if (!coins) {
        Log::Error("a booster shop item was created before the wallet; its upgrade badge will not follow the coins");
        return;
    }
    coins->SubscribeChangeCoinEvent(Action<>::Bind(this, &BoosterItem::ShowUpgradeAdPrice));
}

void BoosterItem::Init(const std::string& boosterSprite, const std::string& boosterName, std::int32_t unlockLevelNumber,
                       std::int32_t maxLevel, std::int32_t maxCount, const Action<>& buyBooster,
                       const Action<>& upgradeBooster) {
    if (iconImage) iconImage->sprite = boosterSprite;
    if (lockedIconImage) lockedIconImage->sprite = boosterSprite;
    if (nameText) nameText->SetText(boosterName);
    if (lockedNameText) lockedNameText->SetText(boosterName);
    if (unlockLevelNumberText) unlockLevelNumberText->SetText(std::to_string(unlockLevelNumber));
    _maxLevel = maxLevel;
    _maxCount = maxCount;
    _buyBooster = buyBooster;
    _upgradeBooster = upgradeBooster;
}

void BoosterItem::SetValues(std::int32_t levelNumber, std::int32_t boosterCount, std::int32_t price, bool isLock) {
    // The bar fills by level over highest level: level 2 of 5 gives 0.4. The check on the highest
    // level prevents a division by zero.
    if (levelBarValue && _maxLevel > 0)
        levelBarValue->SetFillAmount(static_cast<float>((1.0 / _maxLevel) * levelNumber));
    if (countText) countText->SetText(std::to_string(boosterCount));
    if (priceText) priceText->SetText(AbbreviatedNumber::ToAbbreviation(price));
    // Stored before ShowUpgradeAdPrice runs below, which would otherwise compare the wallet with
    // the previous price.
    _currentPrice = price;
    if (lockObject) lockObject->SetActive(isLock);
    ShowUpgradeAdPrice();
    if (upgradeMaxObject) upgradeMaxObject->SetActive(levelNumber >= _maxLevel);
    // With a highest count of 4, the control shows at 3 owned and disappears at 4.
    if (buyObject) buyObject->SetActive(boosterCount < _maxCount);
}

void BoosterItem::BuyBooster() { _buyBooster(); }

void BoosterItem::UpgradeBooster() { _upgradeBooster(); }

void BoosterItem::ShowUpgradeAdPrice() {
    CoinManager* coins = CoinManager::Instance();
    // Without a wallet the badge shows, as if the coins were short.
    if (upgradeAdPriceObject) upgradeAdPriceObject->SetActive(!(coins && coins->CheckAmountCoin(_currentPrice)));
}
