#include "rewards/CoinManager.h"

#include <algorithm>
#include <limits>

#include "core/SafePlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"
#include "rewards/CoinObjectManager.h"
#include "services/AdManager.h"

void CoinManager::Awake() {
    Singleton<CoinManager>::Awake();
    // A new player starts with a little money to recruit with.
    if (!SafePlayerPrefs::HasKey(_coinKey)) SafePlayerPrefs::SetString(_coinKey, std::to_string(kStartingCoins));
}

void CoinManager::Start() {
    _coinObjectManager = scene().Find<CoinObjectManager>();
    ShowCoinText();
}

int CoinManager::GetCoinAmount() const {
    // A balance that does not read as a number of coins the wallet can hold (edited by hand, or
    // damaged) gives the player the starting money again rather than locking the shop.
    return SafePlayerPrefs::GetIntRepairing(_coinKey, kStartingCoins, 0, std::numeric_limits<std::int32_t>::max());
}

bool CoinManager::CheckAmountCoin(int amount) const { return GetCoinAmount() >= amount; }

void CoinManager::AddCoin(int value, Object* coinObjectPosition) {
    AddCoin(value);
    if (_coinObjectManager && coinObjectPosition)
        _coinObjectManager->AddCoinObject(CoinObjectManager::CanvasPointOf(*coinObjectPosition));
}

void CoinManager::AddCoin(int value) {
    ChangeCoin(value);
    ShowCoinText();
}

void CoinManager::RemoveCoin(int value) {
    // Negated in 64 bits: the lowest int has no positive counterpart.
    const std::int64_t negated = -static_cast<std::int64_t>(value);
    ChangeCoin(static_cast<int>(std::clamp<std::int64_t>(negated, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max())));
    ShowCoinText();
}

void CoinManager::ChangeCoin(int value) {
    const std::int64_t sum = static_cast<std::int64_t>(GetCoinAmount()) + value;
    const std::int64_t held = std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max());
    SafePlayerPrefs::SetString(_coinKey, std::to_string(held));
    _changeCoinEvent.Invoke();
}

void CoinManager::ShowCoinText() {
    if (coinTxt) coinTxt->SetText(AbbreviatedNumber::ToAbbreviation(GetCoinAmount()));
}

// Paid only when the advert is watched to the end; with none ready it pays nothing.
void CoinManager::AdCoinsBtn(Object* coinObjectPosition) {
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedAd(Action<>([this, coinObjectPosition] { AddCoin(kAdCoins, coinObjectPosition); }));
}
