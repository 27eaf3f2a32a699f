#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

class CoefficientSelector;
class ManagerAddingSoldier;
class Object;
class SoldierAttackController;
class Text;

// The reward after every fight: a base amount from the share of the measured army destroyed and the
// soldiers recruited so far, shown live times the selector's coefficient. Collect it and the next
// level follows (with an interstitial from level 3), or watch an advert for the multiplied amount.
class LevelCoinManager : public Component {
public:
    void Awake() override;
    void Update() override;

    // The reward panel's two buttons.
    void GiveLevelCoin();
    void GiveMultiplyCoinBtn();

    // The base amount of a fight: 121 for a win at the last designed level, else
    // p × round(0.8 n), never below 10.
    static std::int32_t BaseAmount(bool levelWin, std::int32_t lostHealthPercentage, std::int32_t recruited,
                                   std::int32_t mainLevelNumber, std::int32_t maxLevelNumber);

    std::int32_t coinCount() const { return _coinCount; }
    bool offerOpen() const { return _multiplyCoinActivation; }

    // Scene design.
    Text* levelCoinText = nullptr;
    Object* levelCoinTransform = nullptr;
    SoldierAttackController* soldierAttackController = nullptr;

private:
    void SetLevelCoin(bool levelWin);
    void ShowLevelCoin();
    void GiveMultiplyCoin();
    Routine GoNewLevelIE(bool showAd);

    CoefficientSelector* _coefficientSelector = nullptr;
    ManagerAddingSoldier* _managerAddingSoldier = nullptr;
    std::int32_t _coinCount = 0;
    bool _multiplyCoinActivation = false;
};
