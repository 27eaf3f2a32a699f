#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "rewards/BestPrizeChanceChest.h"

class Image;
class Object;

// The prizes that the chance chests may hold besides coins: one entry per unlocked booster, made
// again at every start of the game from what is unlocked and never saved. Each showing of the
// chests draws one of them and shows it in the preview, so the player knows what to hunt for.
class BestPrizeChanceChestManager : public Component {
public:
    void AddNewBestPrize(const std::string& bestPrizeSprite, const Action<>& reward);
    // Draws one prize uniformly at random and puts its picture in the preview; the preview shows
    // exactly when there is a prize to draw. Nothing while no booster is unlocked.
    std::optional<BestPrizeChanceChest> GetBestPrizeChanceChest();

    std::size_t bestPrizeCount() const { return _bestPrizeChanceChests.size(); }

    // Scene design.
    Object* bestPrizePanel = nullptr;
    Image* bestPrizeImage = nullptr;

private:
    std::vector<BestPrizeChanceChest> _bestPrizeChanceChests;
};
