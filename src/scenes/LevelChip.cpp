#include "scenes/LevelChip.h"

#include "battle/HealthBar.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

void LevelChip::Update() {
    static const Quaternion kTilt = Math::Euler(Vector3(HealthBar::kTiltDegrees, 0.0f, 0.0f));
    if (follow) transform().SetPosition(follow->position() + offset);
    transform().SetRotation(kTilt);
}
