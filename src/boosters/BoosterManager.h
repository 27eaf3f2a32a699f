#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class BoosterButton;
class BoosterItem;
class BoosterScriptableObject;
class ChanceChestManager;
class EnemyManager;
class Object;

// The player's five boosters: how many of each are owned and at which upgrade level (both saved),
// the upgrade prices that follow the recruit prices, upgrades for coins (or for a rewarded advert
// when the coins fall short), two more for a rewarded advert, and at most three uses a fight, each
// striking every enemy soldier for a share of the enemy army's health. A booster is locked until
// the main level reaches its unlock level; from then on it is a best prize of the chance chests,
// announced at the win that unlocks it. It drives the shop items and the battle bar.
class BoosterManager : public Component {
public:
    static constexpr int kBoosterCount = 5;

    // The set-up: it needs every other component created, and subscribes to the level events last.
    void Start() override;

    // Shows the battle bar and refreshes every battle button and shop item.
    void UpdateValues();
    // The upgrade price from the booster's current level: its price factor times the coefficient.
    std::int32_t GetPrice(int boosterNumber) const;
    std::int32_t GetBoosterLevelNumber(int boosterNumber) const;
    std::int32_t GetBoosterCount(int boosterNumber) const;
    void GiveBooster(int boosterNumber, std::int32_t count);
    void RemoveBooster(int boosterNumber);
    // A battle button's press: strikes the enemy army, or offers an advert when none is left.
    void UseBooster(int boosterNumber);
    void UpgradeBooster(int boosterNumber);
    // Offers an unlocked booster as a best prize of the chance chests.
    void AddBoosterToBestPrize(int boosterNumber);

    // The recruit prices set it; a value of 0 or less keeps the one there is. Every change
    // refreshes the shop and the bar, so the price shown is always the price charged.
    std::int32_t priceCoefficient() const { return _priceCoefficient; }
    void setPriceCoefficient(std::int32_t value);
    std::int32_t numberOfBoostersUsed() const { return _numberOfBoostersUsed; }
    // The data of booster n, or null when its file could not be read.
    const BoosterScriptableObject* booster(int boosterNumber) const;
    bool IsLocked(int boosterNumber) const;

    // Scene design.
    Template boosterTemplate;
    Object* boosterButtonsPanel = nullptr;
    std::array<BoosterItem*, kBoosterCount> BoosterItems{};
    std::array<BoosterButton*, kBoosterCount> BoosterButtons{};

private:
    void Init();
    void CheckUnlockedBoosters();
    void ResetUsedBoosters();
    std::string LevelKey(int boosterNumber) const { return _boosterKey + std::to_string(boosterNumber); }
    std::string CountKey(int boosterNumber) const { return _boosterCountKey + std::to_string(boosterNumber); }
    bool Valid(int boosterNumber) const;
    void RaiseLevel(int boosterNumber);

    const std::string _boosterKey = "Booster";
    const std::string _boosterCountKey = "BoosterCount";
    const int _boosterCount = kBoosterCount;
    const std::int32_t _boosterMaxCount = 4;
    std::array<const BoosterScriptableObject*, kBoosterCount> _boosterValues{};
    std::int32_t _priceCoefficient = 100;
    const std::int32_t _maxNumberOfBoostersUsed = 3;
    std::int32_t _numberOfBoostersUsed = 0;
    EnemyManager* _enemyManager = nullptr;
    ChanceChestManager* _chanceChestManager = nullptr;
    // The main level the last level load showed: a win that does not move it on (the last designed
    // level replayed) unlocks nothing again.
    std::int32_t _levelAtLoad = 0;
    bool _ready = false;
};
