/*
 * Plays the one-off effect of a used booster and schedules the removal of its own object.
 */
#include "boosters/Booster.h"

#include "battle/CameraShakeManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "services/VibrationManager.h"

void Booster::Init(std::int32_t boosterNumber) {
    // A number outside the list, or an empty entry, shows no effect; the shake, the vibration and
    // the removal still follow.
    if (boosterNumber >= 0 && static_cast<std::size_t>(boosterNumber) < boosterObjects.size() &&
        boosterObjects[static_cast<std::size_t>(boosterNumber)])
        boosterObjects[static_cast<std::size_t>(boosterNumber)]->SetActive(true);
    if (CameraShakeManager* shake = CameraShakeManager::Instance()) shake->CameraShake(kShakeDuration, kShakeMagnitude);
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->BigVibration();
    scene().Destroy(&gameObject(), kLifetime);
}
