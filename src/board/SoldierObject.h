#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Template.h"

class Animator;
class Outline;
class Transform;

// The model of one level of one kind of soldier, a child of its Soldier. It only carries what the
// soldier and its fighting need of this level: where the health bar sits, where arrows leave, the
// state machine, the projectile, the blow's sound and the outline. It is made, and its model
// built, when its level first shows on its tile.
class SoldierObject : public Component {
public:
    // The world position of the health bar's anchor above the model.
    Vector3 HealthBarPosition() const;
    Transform* ShootTransform() const { return shootTransform; }
    const Template& BulletTemplate() const { return bulletTemplate; }
    const AudioClipRef& AttackSound() const { return attackSound; }
    // Builds the model (its state machine, outline, anchors, parts and pose) the first time the
    // level is shown; later calls keep it.
    void Build();
    bool isBuilt() const { return _built; }

    // Scene design.
    Transform* healthBarTransform = nullptr;
    Transform* shootTransform = nullptr;
    Animator* animator = nullptr;
    Template bulletTemplate;
    AudioClipRef attackSound;
    Outline* outline = nullptr;
    // Adds the rest of the model under its object and fills in the fields above.
    Template model;

private:
    bool _built = false;
};
