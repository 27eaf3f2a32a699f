/*
 * Passes animation requests to the bound model as trigger names and sets the outline width from
 * the latest one.
 */
#include "board/SoldierAnimationController.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Outline.h"

namespace {
// How wide the rim around a soldier in the player's hand is.
constexpr float kSuspendedOutlineWidth = 2.0f;
}  // namespace

void SoldierAnimationController::Init(Animator* animator, Outline* outline) {
    _animator = animator;
    _outline = outline;
    // Forgetting the old request lets a newly bound model receive the same one again;
    // PlayAnimation would otherwise drop it as a repeat.
    _CurrentSoldierAnimationType = SoldierAnimationType::Null;
    if (_outline) {
        _outline->width = 0.0f;
        _outline->Refresh();
    }
}

void SoldierAnimationController::PlayAnimation(SoldierAnimationType soldierAnimationType) {
    // Walk sent twice fires one trigger, while Attack sent twice fires two.
    if (soldierAnimationType != SoldierAnimationType::Attack && soldierAnimationType == _CurrentSoldierAnimationType)
        return;
    if (_animator) _animator->SetTrigger(ToString(soldierAnimationType));
    _CurrentSoldierAnimationType = soldierAnimationType;
    if (_outline) {
        _outline->width = soldierAnimationType == SoldierAnimationType::Suspended ? kSuspendedOutlineWidth : 0.0f;
        _outline->Refresh();
    }
}
