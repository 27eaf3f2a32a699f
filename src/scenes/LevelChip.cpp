#include "scenes/LevelChip.h"

#include "battle/HealthBar.h"
#include "core/GameManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

void LevelChip::Update() {
    static const Quaternion kTilt = Math::Euler(Vector3(HealthBar::kTiltDegrees, 0.0f, 0.0f));
    if (onlyBetweenFights) {
        // The chip's own object keeps running (so that it comes back); its badge and number go.
        const GameManager* gm = GameManager::Instance();
        const bool show = !stepAside && (!gm || gm->gameStatus() == GameManager::GameStatus::Idle);
        if (show != _shown) {
            _shown = show;
            for (Transform* child : transform().children()) child->gameObject().SetActive(show);
        }
        if (!show) return;
    }
    if (follow) transform().SetPosition(follow->position() + offset);
    transform().SetRotation(kTilt);
}
