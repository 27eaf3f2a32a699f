/*
 * Places a world-space chip at the followed transform plus an offset, tilted like the health bars,
 * and slides it sideways where it would cross the screen's edge. Start keeps the main camera;
 * Update settles whether the chip shows, then asks KeptOnScreen for its position.
 */
#include "scenes/LevelChip.h"

#include "battle/HealthBar.h"
#include "core/GameManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/WorldSpaceCanvas.h"

void LevelChip::Start() { _camera = Camera::main(scene()); }

void LevelChip::Update() {
    static const Quaternion kTilt = Math::Euler(Vector3(HealthBar::kTiltDegrees, 0.0f, 0.0f));
    if (onlyBetweenFights) {
        // The chip's own object keeps running (so that it comes back); its badge and number go.
        const GameManager* gm = GameManager::Instance();
        // Without a game manager the chip counts as between fights; stepAside hides it even then.
        const bool show = !stepAside && (!gm || gm->gameStatus() == GameManager::GameStatus::Idle);
        if (show != _shown) {
            _shown = show;
            for (Transform* child : transform().children()) child->gameObject().SetActive(show);
        }
        if (!show) return;
    }
    if (follow) transform().SetPosition(KeptOnScreen(follow->position() + offset));
    transform().SetRotation(kTilt);
}

Vector3 LevelChip::KeptOnScreen(const Vector3& at) const {
    const auto* canvas = gameObject().GetComponent<WorldSpaceCanvas>();
    if (!_camera || !canvas) return at;
    const float screenWidth = _camera->pixelSize().x;
    // The chip faces the camera with its width along the world's X, so it slides along X alone.
    const float halfWidth = canvas->size.x * canvas->unitsPerPixel * 0.5f;
    const Vector3 left = _camera->WorldToScreenPoint(at - Vector3(halfWidth, 0.0f, 0.0f));
    const Vector3 right = _camera->WorldToScreenPoint(at + Vector3(halfWidth, 0.0f, 0.0f));
    // Keeps the scale below usable: both ends must lie in front of the camera and span some
    // pixels.
    if (left.z <= 0.0f || right.z <= 0.0f || right.x <= left.x) return at;
    const float pixelsPerUnit = (right.x - left.x) / (2.0f * halfWidth);
    const float margin = screenWidth * 0.01f;
    float shift = 0.0f;
    // On a screen 1000 wide the margin is 10: a left end at -20 gives a shift of 30 pixels, or 0.5
    // units at 60 pixels a unit. The left end wins if both stick out.
    if (left.x < margin)
        shift = margin - left.x;
    else if (right.x > screenWidth - margin)
        shift = screenWidth - margin - right.x;
    return at + Vector3(shift / pixelsPerUnit, 0.0f, 0.0f);
}
