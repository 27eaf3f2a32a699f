#pragma once
#include "board/SoldierAnimationType.h"
#include "platform/scene/Component.h"

class Animator;
class Outline;

// The animation switch of a soldier: it sends each request to the state machine of the model that
// is shown now, and outlines the soldier while the player holds it.
class SoldierAnimationController : public Component {
public:
    // Binds the switch to a model: no request is current and the outline is off.
    void Init(Animator* animator, Outline* outline);
    // Sends the request's trigger, unless it is already the current one; a blow or shot (Attack) is
    // sent every time. A held soldier (Suspended) is outlined; any other request removes the outline.
    void PlayAnimation(SoldierAnimationType soldierAnimationType);

    SoldierAnimationType currentSoldierAnimationType() const { return _CurrentSoldierAnimationType; }

private:
    Animator* _animator = nullptr;
    Outline* _outline = nullptr;
    SoldierAnimationType _CurrentSoldierAnimationType = SoldierAnimationType::Null;
};
