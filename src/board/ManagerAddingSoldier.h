#pragma once
#include <cstdint>
#include <string>

#include "board/SoldierButton.h"
#include "board/SoldierType.h"
#include "platform/scene/Component.h"

class BoosterManager;
class ChanceChestManager;
class CoinChestController;
class Image;
class TileManager;

// The two recruit buttons: a click puts a new level-1 soldier of its kind on the first free tile
// for coins, at a price that rises with every soldier of that kind ever recruited; without the
// coins, a rewarded advert brings two soldiers instead.
class ManagerAddingSoldier : public Component {
public:
    void Awake() override;
    void Start() override;

    // Warriors and Archers recruited over the whole game, by coins or by adverts.
    std::int32_t TotalAddedSoldiersCount() const;
    // The price of the next soldier of a kind: 50, then 150 more for each one already recruited.
    std::int32_t GetPrice(SoldierType kind) const;

    // Scene design.
    SoldierButton warriorSoldierButton;
    SoldierButton archerSoldierButton;
    TileManager* tileManager = nullptr;
    CoinChestController* coinChestController = nullptr;
    Image* warriorCoinBarValue = nullptr;
    Image* archerCoinBarValue = nullptr;

private:
    void AddSoldier(SoldierType kind);
    void AddSoldierTile(SoldierType kind);
    void AddSoldierCount(SoldierType kind);
    void UpdateSoldierButtonsStatus();
    void CheckShowChest();
    std::int32_t Count(const std::string& key) const;
    static void ShowButton(const SoldierButton& button, std::int32_t price, Image* coinBar, std::int32_t coins,
                           bool canPay);

    ChanceChestManager* _chanceChestManager = nullptr;
    const std::string _warriorCountKey = "WarriorCount";
    const std::string _archerCountKey = "ArcherCount";
    BoosterManager* _boosterManager = nullptr;
};
