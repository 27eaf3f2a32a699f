#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "rewards/BestPrizeChanceChest.h"

class BestPrizeChanceChestManager;
class ChanceChest;
class ChestKeyManager;
class Object;

// The chance-chest panel: when a level loads while the player holds three keys, the panel opens
// over the board and every chest opened costs a key. Most chests hold coins; once a booster is
// unlocked, one chest holds the best prize. When the keys run out, a rewarded advert refills them
// once per showing; otherwise the player leaves with "no thanks".
class ChanceChestManager : public Component {
public:
    static constexpr double kPrizeDelay = 0.5;        // the lid opens, then the prize is shown coming out
    static constexpr double kKeyOfferDelay = 1.5;     // after the last key, the refill is offered
    static constexpr double kNoThanksDelay = 3.5;     // and a little later the way out
    static constexpr double kCloseAfterRefill = 2.0;  // after the refilled keys, the panel goes

    void Awake() override;

    // A won level's key.
    void AddKey();
    // The upper bound (exclusive) of a coin prize, following the price of recruiting.
    void setMaxCoin(int value);
    // A booster the chests may hold from now on; reward gives one of it.
    void AddNewBestPrize(const std::string& bestPrizeSprite, const Action<>& reward);
    // The refill button: three keys for a rewarded advert, once per showing.
    void FullKey();
    // The no-thanks button.
    void CloseChanceChestPanel();

    // A coin prize: in [bound / 4, bound), and 10 when that draw gives nothing.
    int GetRandomCoin();

    ChestKeyManager* chestKeyManager() const { return _chestKeyManager; }
    int maxCoinCount() const { return _maxCoinCount; }
    bool keyIsFulled() const { return _keyIsFulled; }
    int bestPrizeNumber() const { return _bestPrizeNumber; }
    bool hasBestPrize() const { return _bestPrizeChanceChest.has_value(); }

    // Scene design.
    std::vector<ChanceChest*> chanceChests;
    Object* chanceChestPanel = nullptr;
    Object* keyButtonObject = nullptr;
    Object* noThanksButtonObject = nullptr;

private:
    void ShowChanceChestPanel();
    void InitChests();
    void RemoveKey();
    Routine EndKeyIE();
    void GivePrize(ChanceChest* chanceChest, bool isBestPrize);
    Routine GivePrizeIE(ChanceChest* chanceChest, bool isBestPrize);
    bool AllChestsOpened() const;

    ChestKeyManager* _chestKeyManager = nullptr;
    int _maxCoinCount = 100;
    bool _keyIsFulled = false;
    BestPrizeChanceChestManager* _bestPrizeChanceChestManager = nullptr;
    std::optional<BestPrizeChanceChest> _bestPrizeChanceChest;
    int _bestPrizeNumber = 0;
};
