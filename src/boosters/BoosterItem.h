#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

class Image;
class Object;
class Text;

// One row of the booster shop: the booster's icon and name, its upgrade level bar, how many the
// player owns, the upgrade price, the lock with its unlock level, and the buy and upgrade controls.
// It holds no rules: the booster rules hand it its data and actions once, and its values at every
// refresh. The advert badge on the upgrade control follows the wallet by itself, so the player sees
// at once whether the coins cover the upgrade.
class BoosterItem : public Component {
public:
    // Subscribes the upgrade badge to the wallet, which must have been created before this item.
    void Awake() override;

    void Init(const std::string& boosterSprite, const std::string& boosterName, std::int32_t unlockLevelNumber,
              std::int32_t maxLevel, std::int32_t maxCount, const Action<>& buyBooster, const Action<>& upgradeBooster);
    void SetValues(std::int32_t levelNumber, std::int32_t boosterCount, std::int32_t price, bool isLock);
    // The buy control: two more of this booster for a rewarded advert.
    void BuyBooster();
    // The upgrade control.
    void UpgradeBooster();

    std::int32_t currentPrice() const { return _currentPrice; }

    // Scene design.
    Image* iconImage = nullptr;
    Image* lockedIconImage = nullptr;
    Image* levelBarValue = nullptr;
    Text* nameText = nullptr;
    Text* lockedNameText = nullptr;
    Text* unlockLevelNumberText = nullptr;
    Text* countText = nullptr;
    Text* priceText = nullptr;
    Object* lockObject = nullptr;
    Object* upgradeAdPriceObject = nullptr;
    Object* upgradeMaxObject = nullptr;
    Object* buyObject = nullptr;

private:
    void ShowUpgradeAdPrice();

    std::int32_t _maxLevel = 1;
    std::int32_t _maxCount = 4;
    std::int32_t _currentPrice = 0;
    Action<> _buyBooster;
    Action<> _upgradeBooster;
};
