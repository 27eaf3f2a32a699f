/*
 * Projects a point above the world hand to canvas coordinates each frame, then sets the picture's
 * size, offset and opacity from the animator's state and the time spent in it.
 */
#include "scenes/DraggingHandPicture.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

void DraggingHandPicture::Update() {
    Camera* camera = Camera::main(scene());
    if (!hand || !picture || !camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(hand->position() + pointAbove);
    const Vector2 tip = UIElement::ScreenToCanvas(Vector2(screen.x, screen.y), scene().screenSize(), scene().safeArea());

    const bool shown = !animator || animator->IsInState("Shown");
    // Without an animator, one second in the shown state is past the landing, so the picture
    // stands at full opacity and normal size.
    const float t = animator ? animator->stateTime() : 1.0f;
    constexpr float kLand = 0.18f, kLift = 0.25f;
    float alpha = 1.0f;
    float scale = 1.0f;
    if (shown) {
        const float k = std::clamp(t / kLand, 0.0f, 1.0f);
        alpha = k;
        // Halfway through landing, at 0.09 seconds, opacity is 0.5 and scale 1.125.
        scale = 1.25f - 0.25f * k;
    } else {
        const float k = std::clamp(t / kLift, 0.0f, 1.0f);
        alpha = 1.0f - k;
        scale = 1.0f + 0.2f * k;
    }
    picture->anchor = Vector2(0.0f);
    picture->size = size * scale;
    // The fingertip's offset scales with the picture, which keeps the tip on the same point while
    // the size changes.
    picture->offset = tip - fingertip * scale;
    picture->color.a = alpha;
}
