#pragma once
#include "platform/scene/Component.h"

class Animator;
class Transform;

// The hand that shows a new player how to merge: it appears on one soldier, rests a moment, glides
// to the other as a finger dragging it would, fades out just before it arrives, and after a little
// more than a second starts over, until the merge is made.
class HandDragManager : public Component {
public:
    static constexpr float kRestTime = 0.4f;      // seconds on the first soldier before each pass
    static constexpr float kSpeed = 5.0f;         // world units a second
    static constexpr float kHideDistance = 0.1f;  // how far short of the end the hand starts hiding
    static constexpr float kWaitAtEnd = 1.0f;     // seconds after hiding before the next pass

    void Update() override;

    // Begins the passes from one transform to the other, the hand shown on the first.
    void StartDragging(Transform* startTransform, Transform* endTransform);
    // Ends them and hides the hand.
    void StopDragging();

    bool isDragging() const { return _canDrag; }
    Transform* startTransform() const { return _startTransform; }
    Transform* endTransform() const { return _endTransform; }

    // Scene design.
    Transform* handTransform = nullptr;
    Animator* handAnimator = nullptr;  // with the triggers "Show" and "Hide"

private:
    void DragHand();
    void Trigger(const char* name);

    bool _canDrag = false;
    bool _hiding = false;
    float _timeElapsed = 0.0f;
    Transform* _startTransform = nullptr;
    Transform* _endTransform = nullptr;
};
