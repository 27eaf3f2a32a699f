#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Animator;
class Image;
class Transform;

// The picture of the tutorial's dragging hand: the hand itself moves over the board in the world,
// and its picture is drawn on the screen with the fingertip on the soldier under it. It lands
// ("Show": it drops into place and fades in) and lifts ("Hide": it rises and fades out) as the
// hand's animator says.
class DraggingHandPicture : public Component {
public:
    void Update() override;

    // Scene design.
    Transform* hand = nullptr;     // the dragging hand, moved from tile to tile
    Animator* animator = nullptr;  // its "Shown" and "Hidden" states
    Image* picture = nullptr;
    Vector3 pointAbove{0.0f, 0.9f, 0.0f};  // the fingertip touches the soldier's chest, above the tile
    Vector2 fingertip{0.0f};               // the fingertip's offset from the picture's centre, canvas pixels
    Vector2 size{190.0f, 190.0f};
};
