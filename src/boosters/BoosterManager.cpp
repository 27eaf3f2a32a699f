/*
 * Keeps the boosters' saved counts and levels and pushes them to the battle buttons and shop
 * items. Init loads the data, wires the controls to UseBooster, GiveBooster and UpgradeBooster,
 * and only then opens the way for UpdateValues. Counts change through GiveBooster and levels
 * through RaiseLevel; both save first and refresh afterwards, so the views show what the save
 * holds. The game's events re-read the level, clear the number of uses and announce newly unlocked
 * boosters.
 */
#include "boosters/BoosterManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/EnemyManager.h"
#include "boosters/Booster.h"
#include "boosters/BoosterButton.h"
#include "boosters/BoosterItem.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/GameManager.h"
#include "core/ResourcesManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "presentation/MessageManager.h"
#include "rewards/ChanceChestManager.h"
#include "rewards/CoinManager.h"
#include "services/AdManager.h"

namespace {
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// A booster unlocked by the level just reached is announced a second later, with its picture and name.
void ShowNewBoosterMessage(const std::string& boosterSprite, const std::string& boosterName) {
    if (MessageManager* messages = MessageManager::Instance())
        messages->StartRoutine(messages->ShowNewBoosterMessageIE(boosterSprite, boosterName));
}
}  // namespace

void BoosterManager::Start() { Init(); }

void BoosterManager::Init() {
    _enemyManager = scene().Find<EnemyManager>();
    _chanceChestManager = scene().Find<ChanceChestManager>();
    for (int n = 0; n < _boosterCount; ++n) {
        // Only missing keys are filled, so a returning player's level and count stay as saved.
        if (!SafePlayerPrefs::HasKey(LevelKey(n))) SafePlayerPrefs::SetString(LevelKey(n), "1");
        if (!SafePlayerPrefs::HasKey(CountKey(n))) SafePlayerPrefs::SetString(CountKey(n), "2");
    }
    for (int n = 0; n < _boosterCount; ++n) {
        _boosterValues[static_cast<std::size_t>(n)] = ResourcesManager::GetBooster(n);
        if (!_boosterValues[static_cast<std::size_t>(n)])
            Log::Error("booster {} has no data; it stays locked and out of the shop", n);
    }
    for (int n = 0; n < _boosterCount; ++n) {
        const BoosterScriptableObject* data = booster(n);
        if (!data) continue;
        // Each action captures its own copy of n, so a button keeps its booster number after the
        // loop has moved on.
        if (BoosterButton* button = BoosterButtons[static_cast<std::size_t>(n)])
            button->Init(data->BoosterSprite(), Action<>([this, n] { UseBooster(n); }));
        if (BoosterItem* item = BoosterItems[static_cast<std::size_t>(n)]) {
            // Boosters are never sold for coins: two for a rewarded advert.
            const Action<> buy([this, n] {
                if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedAd(Action<>([this, n] { GiveBooster(n, 2); }));
            });
            item->Init(data->BoosterSprite(), data->BoosterName(), data->UnlockLevelNumber(), data->MaxLevelNumber(),
                       _boosterMaxCount, buy, Action<>([this, n] { UpgradeBooster(n); }));
        }
    }
    // UpdateValues does nothing until this is set. A price coefficient that arrives earlier is
    // merely stored, and the refresh below picks it up.
    _ready = true;
    // Offers the boosters that are already unlocked; those unlocked later are added by
    // CheckUnlockedBoosters.
    for (int n = 0; n < _boosterCount; ++n) AddBoosterToBestPrize(n);
    _levelAtLoad = GameManager::Instance()->mainLevelNumber();
    UpdateValues();

    GameManager* gm = GameManager::Instance();
    gm->SubscribeEvents(GameEventType::LoadLevel, Action<>([this] {
                            _levelAtLoad = GameManager::Instance()->mainLevelNumber();
                            UpdateValues();
                        }));
    gm->SubscribeEvents(GameEventType::Reset, Action<>::Bind(this, &BoosterManager::ResetUsedBoosters));
    gm->SubscribeEvents(GameEventType::LevelWin, Action<>::Bind(this, &BoosterManager::CheckUnlockedBoosters));
}

const BoosterScriptableObject* BoosterManager::booster(int boosterNumber) const {
    return Valid(boosterNumber) ? _boosterValues[static_cast<std::size_t>(boosterNumber)] : nullptr;
}

bool BoosterManager::Valid(int boosterNumber) const { return boosterNumber >= 0 && boosterNumber < _boosterCount; }

bool BoosterManager::IsLocked(int boosterNumber) const {
    const BoosterScriptableObject* data = booster(boosterNumber);
    // A booster without data counts as locked. With an unlock level of 5, it is locked at main
    // level 4 and open at 5.
    return !data || GameManager::Instance()->mainLevelNumber() < data->UnlockLevelNumber();
}

void BoosterManager::setPriceCoefficient(std::int32_t value) {
    // An unchanged value returns early and spares a refresh of every button and item.
    if (value <= 0 || value == _priceCoefficient) return;
    _priceCoefficient = value;
    if (_ready) UpdateValues();
}

std::int32_t BoosterManager::GetBoosterLevelNumber(int boosterNumber) const {
    const BoosterScriptableObject* data = booster(boosterNumber);
    if (!data) return 1;
    // A damaged level starts again from 1; one beyond the highest (fewer levels in the data than
    // the save knows) keeps the highest. Either way it is an index of the booster's tables.
    const std::string key = LevelKey(boosterNumber);
    const std::int32_t level = SafePlayerPrefs::GetIntRepairing(key, 1, 1, kMaxInt);
    if (level <= data->MaxLevelNumber()) return level;
    Log::Warn("the saved level {} of booster {} is beyond its highest, {}; kept at the highest", level, boosterNumber,
              data->MaxLevelNumber());
    // Writing the highest level back means the next read passes the check above and does not warn
    // again.
    SafePlayerPrefs::SetString(key, std::to_string(data->MaxLevelNumber()));
    return data->MaxLevelNumber();
}

std::int32_t BoosterManager::GetBoosterCount(int boosterNumber) const {
    if (!Valid(boosterNumber)) return 0;
    // A damaged count is given back the two every player starts with.
    return SafePlayerPrefs::GetIntRepairing(CountKey(boosterNumber), 2, 0, kMaxInt);
}

std::int32_t BoosterManager::GetPrice(int boosterNumber) const {
    const BoosterScriptableObject* data = booster(boosterNumber);
    if (!data) return 0;
    // Levels start at 1 and the table at 0, so level 1 reads entry 0. A factor of 1.5 with the
    // coefficient 100 gives 150.
    const float factor = data->BoosterUpgradePrice()[static_cast<std::size_t>(GetBoosterLevelNumber(boosterNumber) - 1)];
    const float price = factor * static_cast<float>(_priceCoefficient);
    // Truncated toward zero, in single precision as the price tables were tuned; a price beyond what
    // the wallet can hold shows as the most it can hold, never as a negative number.
    if (!(price > 0.0f)) return 0;
    // This is the largest float below 2^31. The next one, 2147483648, does not fit the integer,
    // and casting it would be undefined. A NaN never gets here, because it fails the test above
    // and yields 0.
    if (price >= 2147483520.0f) return kMaxInt;
    return static_cast<std::int32_t>(price);
}

void BoosterManager::UpdateValues() {
    if (!_ready) return;
    const std::int32_t mainLevel = GameManager::Instance()->mainLevelNumber();
    if (boosterButtonsPanel) {
        const BoosterScriptableObject* first = booster(0);
        // The first booster's unlock level decides for the whole bar; later boosters show their
        // own lock on it. After two uses the bar is still there, after the third it is hidden.
        boosterButtonsPanel->SetActive(first && mainLevel >= first->UnlockLevelNumber() &&
                                       _numberOfBoostersUsed < _maxNumberOfBoostersUsed);
    }
    for (int n = 0; n < _boosterCount; ++n) {
        const bool locked = IsLocked(n);
        const std::int32_t count = GetBoosterCount(n);
        if (BoosterButton* button = BoosterButtons[static_cast<std::size_t>(n)]) button->SetValues(count, locked);
        if (BoosterItem* item = BoosterItems[static_cast<std::size_t>(n)])
            item->SetValues(GetBoosterLevelNumber(n), count, GetPrice(n), locked);
    }
}

void BoosterManager::GiveBooster(int boosterNumber, std::int32_t count) {
    if (!Valid(boosterNumber)) return;
    // Added in 64 bits so the sum cannot overflow before it is clamped: the largest integer plus 2
    // stays the largest integer, and 0 minus 1 stays 0.
    const std::int64_t total = static_cast<std::int64_t>(GetBoosterCount(boosterNumber)) + count;
    SafePlayerPrefs::SetString(CountKey(boosterNumber), std::to_string(std::clamp<std::int64_t>(total, 0, kMaxInt)));
    UpdateValues();
}

void BoosterManager::RemoveBooster(int boosterNumber) { GiveBooster(boosterNumber, -1); }

void BoosterManager::UseBooster(int boosterNumber) {
    const BoosterScriptableObject* data = booster(boosterNumber);
    if (!data || !GameManager::Instance()->isPlaying()) return;
    // A press with none left only offers the advert. Its reward adds two to the count without
    // striking, and no use is counted.
    if (GetBoosterCount(boosterNumber) <= 0) {
        if (AdManager* ads = AdManager::Instance())
            ads->ShowRewardedAd(Action<>([this, boosterNumber] { GiveBooster(boosterNumber, 2); }));
        return;
    }
    // The strike's strength comes from the entry of the current level, so level 3 reads entry 2.
    const float value = data->BoosterValues()[static_cast<std::size_t>(GetBoosterLevelNumber(boosterNumber) - 1)];
    if (_enemyManager) _enemyManager->DamageAllSoldiers(value);
    if (boosterTemplate) {
        Object* effect = scene().Instantiate(boosterTemplate, &gameObject());
        if (Booster* b = effect ? effect->GetComponent<Booster>() : nullptr) b->Init(boosterNumber);
    }
    // Counted before RemoveBooster, whose refresh decides whether the bar stays visible. In the
    // other order the bar would still show after the third use.
    ++_numberOfBoostersUsed;
    RemoveBooster(boosterNumber);
}

void BoosterManager::UpgradeBooster(int boosterNumber) {
    const BoosterScriptableObject* data = booster(boosterNumber);
    if (!data || GetBoosterLevelNumber(boosterNumber) >= data->MaxLevelNumber()) return;
    // Taken before the level rises, so the player pays the price of the current level, not that of
    // the next.
    const std::int32_t price = GetPrice(boosterNumber);
    CoinManager* coins = CoinManager::Instance();
    if (coins && coins->CheckAmountCoin(price)) {
        coins->RemoveCoin(price);
        RaiseLevel(boosterNumber);
        return;
    }
    // Coins short: the upgrade is paid with a rewarded advert, as boosters and recruits are.
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedAd(Action<>([this, boosterNumber] { RaiseLevel(boosterNumber); }));
}

void BoosterManager::RaiseLevel(int boosterNumber) {
    const BoosterScriptableObject* data = booster(boosterNumber);
    // An advert's reward arrives later: the level may have reached the top in the meantime.
    const std::int32_t level = GetBoosterLevelNumber(boosterNumber);
    // This also covers a booster without data, for which the level above reads as 1.
    if (!data || level >= data->MaxLevelNumber()) return;
    SafePlayerPrefs::SetString(LevelKey(boosterNumber), std::to_string(level + 1));
    UpdateValues();
}

void BoosterManager::AddBoosterToBestPrize(int boosterNumber) {
    const BoosterScriptableObject* data = booster(boosterNumber);
    // The lock is judged by the main level at the time of the call, so a booster whose unlock
    // level has just been reached passes.
    if (!data || IsLocked(boosterNumber)) return;
    if (_chanceChestManager)
        _chanceChestManager->AddNewBestPrize(data->BoosterSprite(),
                                             Action<>([this, boosterNumber] { GiveBooster(boosterNumber, 1); }));
}

// Clears only the number of uses; the battle bar follows at the next UpdateValues, such as the one
// when a level loads.
void BoosterManager::ResetUsedBoosters() { _numberOfBoostersUsed = 0; }

void BoosterManager::CheckUnlockedBoosters() {
    // Runs after the level advance: the main level is the one just reached. A win that did not move
    // it on (the last designed level played again) has nothing new to unlock.
    const std::int32_t mainLevel = GameManager::Instance()->mainLevelNumber();
    if (mainLevel == _levelAtLoad) return;
    // Remembered at once, so a second win event at the same main level announces nothing again.
    _levelAtLoad = mainLevel;
    for (int n = 0; n < _boosterCount; ++n) {
        const BoosterScriptableObject* data = booster(n);
        // Equality picks only the boosters that unlock at exactly this level: on reaching 10, one
        // that unlocked at 5 is passed over, as it was offered before.
        if (!data || data->UnlockLevelNumber() != mainLevel) continue;
        AddBoosterToBestPrize(n);
        ShowNewBoosterMessage(data->BoosterSprite(), data->BoosterName());
    }
}
