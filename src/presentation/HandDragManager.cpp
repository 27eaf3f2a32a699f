/*
 * Moves a hand between two transforms in repeated passes, advanced a frame at a time by Update
 * while _canDrag is set. One clock, _timeElapsed, serves two waits: the rest at the start and the
 * pause after the hand begins to hide. Both positions are read again each frame, so a pass follows
 * transforms that move.
 */
#include "presentation/HandDragManager.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {
// Two points this close are the same point: the hand stops exactly on the end of a pass, and is
// put back exactly on its start.
bool SamePosition(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void HandDragManager::Update() {
    if (!_canDrag) return;
    DragHand();
    _timeElapsed += scene().deltaTime();
}

void HandDragManager::StartDragging(Transform* startTransform, Transform* endTransform) {
    // With any of the three missing the call changes nothing, and a pass already running goes on.
    if (!handTransform || !startTransform || !endTransform) return;
    _startTransform = startTransform;
    _endTransform = endTransform;
    _canDrag = true;
    handTransform->SetPosition(_startTransform->position());
    handTransform->gameObject().SetActive(true);
    Trigger("Show");
    _timeElapsed = 0.0f;
    _hiding = false;
}

void HandDragManager::StopDragging() {
    _canDrag = false;
    if (handTransform) handTransform->gameObject().SetActive(false);
}

void HandDragManager::DragHand() {
    if (!handTransform || !_startTransform || !_endTransform) return;
    const Vector3 start = _startTransform->position();
    const Vector3 end = _endTransform->position();
    const Vector3 here = handTransform->position();
    // The rest applies only while the hand is exactly on the start; once it has left, this test no
    // longer holds it.
    if (_timeElapsed < kRestTime && SamePosition(here, start)) return;

    const Vector3 moved = Math::MoveTowards(here, end, kSpeed * scene().deltaTime());
    handTransform->SetPosition(moved);
    // _hiding lets this happen once a pass; otherwise the clock would restart every frame near the
    // end and the wait below would never finish.
    if (glm::distance(moved, end) < kHideDistance && !_hiding) {
        _timeElapsed = 0.0f;
        Trigger("Hide");
        _hiding = true;
    }
    if (_timeElapsed > kWaitAtEnd && SamePosition(moved, end)) {
        Trigger("Show");
        handTransform->SetPosition(start);
        _timeElapsed = 0.0f;
        _hiding = false;
    }
}

void HandDragManager::Trigger(const char* name) {
    if (handAnimator) handAnimator->SetTrigger(name);
}
