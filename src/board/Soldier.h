#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "board/SoldierType.h"
#include "board/SoldierValue.h"
#include "platform/scene/Component.h"

class HealthBar;
class SoldierAnimationController;
class SoldierAttack;
class SoldierObject;

// One kind of soldier standing on a tile, with a model for each of its levels. Setting it to a level
// shows that level's model and sets up its health bar and its fighting from that level's data.
class Soldier : public Component {
public:
    // Adds the soldier's animation switch and takes the value (kind, 1), which its tile reads from
    // the moment the tile exists.
    void Awake() override;

    // Shows the soldier at `level`, standing exactly on its tile and facing the tile's way (undoing
    // any drag or fight); a level without a model is ignored.
    void Init(std::int32_t level, bool playFallAnimation);
    // One level up, with the upgrade animation; false, changing nothing, at the highest level.
    bool AddLevel();

    SoldierAnimationController* soldierAnimationController() const { return _soldierAnimationController; }
    ::SoldierAttack* SoldierAttack() const { return soldierAttack; }
    const SoldierValue& soliderValue() const { return _soliderValue; }
    // The data file of the soldier's level when it cannot be read (the soldier then has no health and
    // no power, and no fight may start with it); empty when it reads.
    const std::string& missingData() const { return _missingData; }

    // Scene design.
    SoldierType soldierType = SoldierType::Null;
    // Entry k is the model of level k + 1; their number is the kind's highest level. Every tile
    // holds a soldier of each kind with room for every level, and most levels never show on it: an
    // entry stays empty until its level first shows, when `levelModel` makes it.
    std::vector<SoldierObject*> soldierObjects;
    // Makes the hidden model of a level under the soldier (its object the soldier's last child).
    std::function<SoldierObject*(Soldier& soldier, std::int32_t level)> levelModel;
    HealthBar* healthBar = nullptr;
    ::SoldierAttack* soldierAttack = nullptr;

private:
    void SetCurrentSoldier(std::int32_t level);
    // The model of `level`, made now if it was not yet; it takes its place among its siblings
    // by level, ahead of the health bar, as if every level's had been made with the soldier.
    SoldierObject* ModelOf(std::int32_t level);

    SoldierValue _soliderValue;
    std::string _missingData;
    std::int32_t _soldierLevel = 1;
    SoldierAnimationController* _soldierAnimationController = nullptr;
};
