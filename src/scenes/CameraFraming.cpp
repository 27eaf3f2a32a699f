#include "scenes/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

float CameraFraming::FieldOfViewFor(const Camera& camera, const std::vector<Vector3>& points, float aspect,
                                    float design, float margin) {
    const glm::mat4 view = camera.viewMatrix();
    // The tangent of half the vertical view that every point needs, up or down, and sideways
    // through the screen's aspect.
    float need = 0.0f;
    for (const Vector3& p : points) {
        const Vector4 v = view * Vector4(p, 1.0f);
        if (v.z <= 0.01f) continue;
        need = std::max(need, std::abs(v.y) / v.z);
        if (aspect > 0.0f) need = std::max(need, std::abs(v.x) / v.z / aspect);
    }
    const float keep = std::clamp(1.0f - margin, 0.5f, 1.0f);
    const float wanted = glm::degrees(2.0f * std::atan(need / keep));
    return std::clamp(std::max(design, wanted), design, 120.0f);
}

void CameraFraming::Start() { Frame(); }

void CameraFraming::Update() { Frame(); }

void CameraFraming::Frame() {
    if (!camera) return;
    std::size_t tiles = 0;
    for (Transform* b : boards)
        if (b) tiles += b->children().size();
    const Vector2 screen = scene().screenSize();
    const Vector2 safe = scene().safeArea();
    // The boards never move: the view is worked out again only when the screen, its safe area or
    // the tiles change.
    if (screen == _framedFor && safe == _framedSafe && tiles == _framedTiles) return;
    _framedFor = screen;
    _framedSafe = safe;
    _framedTiles = tiles;
    std::vector<Vector3> points;
    for (Transform* b : boards) {
        if (!b) continue;
        for (Transform* t : b->children()) {
            const Vector3 c = t->position();
            for (float dx : {-tileReach.x, tileReach.x})
                for (float dz : {-tileReach.z, tileReach.z})
                    for (float dy : {0.0f, tileReach.y}) points.emplace_back(c + Vector3(dx, dy, dz));
        }
    }
    if (points.empty()) return;
    camera->fieldOfView = FieldOfViewFor(*camera, points, camera->aspect(), designFieldOfView, margin);
}
