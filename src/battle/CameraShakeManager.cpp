#include "battle/CameraShakeManager.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void CameraShakeManager::Start() { _camera = Camera::main(scene()); }

void CameraShakeManager::CameraShake(float duration, float magnitude) {
    StartRoutine(CameraShakeIE(duration, magnitude));
}

Routine CameraShakeManager::CameraShakeIE(float duration, float magnitude) {
    if (!_camera) co_return;
    Transform& eye = _camera->transform();
    // Only the first of overlapping shakes takes the camera's place: the later ones begin while the
    // camera is already jolted, and must not mistake that for where it rests.
    if (_runningShakes == 0) _restPosition = eye.position();
    ++_runningShakes;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Each axis jumps between 0 and -magnitude, never +magnitude.
        Random& random = scene().lookRandom();
        const int a = random.Range(-1, 1);
        const int b = random.Range(-1, 1);
        const int c = random.Range(-1, 1);
        eye.SetPosition(_restPosition +
                        Vector3(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)) * magnitude);
        elapsed += scene().deltaTime();
        co_await NextFrame();
    }
    --_runningShakes;
    if (_runningShakes == 0) eye.SetPosition(_restPosition);
}
