#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Camera;
class Transform;

// The badge with a soldier's level that floats beside its head, on the board and in the enemy
// formation: the player looks for two equal soldiers, and the chip says which are equal without
// comparing models. It keeps its place beside the soldier however the model turns in a fight, and
// always faces the camera, tilted like the health bars. The merge's burst uses it to keep its
// place too.
class LevelChip : public Component {
public:
    void Start() override;
    void Update() override;

    // Scene design: the soldier's model it follows, and where the chip floats from the model's
    // origin in world units.
    Transform* follow = nullptr;
    Vector3 offset{0.0f};
    // A level chip shows only between fights, where merging happens: from the attack to the next
    // level's board the health bars are what a melee needs read, and the fallen lie without one.
    bool onlyBetweenFights = false;
    // Set while its soldier is in the player's hand: over the drop target, the target's chip reads.
    bool stepAside = false;

private:
    // Where the chip's centre must stand so that the whole badge shows: on a tall phone the board's
    // outer columns reach the screen's sides, and a chip beside a soldier there would hang half off.
    Vector3 KeptOnScreen(const Vector3& at) const;

    bool _shown = true;
    Camera* _camera = nullptr;
};
