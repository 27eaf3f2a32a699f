#pragma once
#include <string>
#include <utility>

#include "platform/scene/Action.h"

// One prize that a chance chest may hold instead of coins (an unlocked booster): the picture the
// chest and the preview show, and what winning it gives the player.
class BestPrizeChanceChest {
public:
    BestPrizeChanceChest(std::string bestPrizeSprite, Action<> reward)
        : _bestPrizeSprite(std::move(bestPrizeSprite)), _reward(std::move(reward)) {}

    const std::string& BestPrizeSprite() const { return _bestPrizeSprite; }
    void Reward() const { _reward(); }

private:
    std::string _bestPrizeSprite;
    Action<> _reward;
};
