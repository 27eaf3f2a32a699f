#pragma once
#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Singleton.h"

class Camera;

// Shakes the main camera for a moment when a booster strikes. Shakes may overlap (boosters used in
// quick succession); they all jolt the camera around the one place where it rests while none runs,
// and the last to end puts it back there, so that overlapping shakes never move the camera for good.
class CameraShakeManager : public Singleton<CameraShakeManager> {
public:
    void Start() override;

    // duration in seconds, magnitude in world units.
    void CameraShake(float duration, float magnitude);
    Routine CameraShakeIE(float duration, float magnitude);

    int runningShakes() const { return _runningShakes; }

private:
    Camera* _camera = nullptr;
    Vector3 _restPosition{0.0f};
    int _runningShakes = 0;
};
