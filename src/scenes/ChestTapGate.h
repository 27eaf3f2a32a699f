#pragma once
#include "platform/scene/Component.h"

class CoinChestController;
class SoldierDrag;

// The coin chest takes taps exactly when the soldiers could be dragged: between fights, with no
// screen (a result, a message, the cards, the chance chests, an advert) over the board.
class ChestTapGate : public Component {
public:
    void Update() override;

    // Scene design.
    CoinChestController* coinChestController = nullptr;
    SoldierDrag* soldierDrag = nullptr;
};
