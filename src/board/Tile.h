#pragma once
#include <vector>

#include "board/SoldierValue.h"
#include "platform/scene/Component.h"

class Object;
class Soldier;
class SoldierAnimationController;
class SoldierAttack;
class Transform;

// One cell of a board: what it holds, one soldier for each kind that may stand on it, and the
// highlight that shows it as the target of a drag.
class Tile : public Component {
public:
    // Makes the tile hold `soldierValue`: every soldier is hidden, then the one of that kind is shown
    // at that level. An empty value shows nothing; so does a kind with no soldier on this tile.
    void SetTile(SoldierValue soldierValue, bool playFallAnimation);
    // The merge: the tile's soldier rises one level. False for an empty tile or one at its kind's
    // highest level, which keeps its value. Every attempt advances the tutorial.
    bool AddLevelSoldierTile();
    // Shows or hides the drop-target highlight; each time it comes on, a small vibration.
    void SelectTile(bool select);

    const SoldierValue& currentSoldierValue() const { return _currentSoldierValue; }
    // The fighting of the soldier shown, or none while the tile is empty.
    SoldierAttack* soldierAttack() const;
    // The soldier last shown; meaningful only while the tile holds one.
    Transform* currentSoldierTransform() const;
    SoldierAnimationController* currentSoldierAnimationController() const;

    // Scene design.
    std::vector<Soldier*> soldiers;
    Object* selectedTileObject = nullptr;

private:
    SoldierValue _currentSoldierValue;
    // Keeps the last soldier shown when the tile is emptied.
    Soldier* _currentSoldier = nullptr;
};
