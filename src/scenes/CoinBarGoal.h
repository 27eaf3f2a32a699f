#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Image;

// A recruit button's coin bar as progress to its price: gold while it fills, green once the coins
// held reach the price (the recruit can be paid), so that the player sees from afar which soldier
// is within reach.
class CoinBarGoal : public Component {
public:
    void Update() override;

    // Scene design: the bar's fill (its fill amount is set by the recruiting rules).
    Image* fill = nullptr;
    Color filling{1.0f};
    Color reached{1.0f};
};
