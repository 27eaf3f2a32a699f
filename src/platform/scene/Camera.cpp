/*
 * Builds a camera's view and projection matrices and converts between world points, screen pixels
 * and rays. Heights are measured against the band that ViewBand() finds between the safe area's
 * bars, and the field of view goes through HalfViewTangent, so drawing and picking agree on where
 * a point lies. Nothing is cached here.
 */
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {
// A field of view outside this range has no picture; it is held inside it.
constexpr float kNarrowestView = 1e-3f;
constexpr float kWidestView = 179.0f;

// Half the picture's height at distance 1: 60 degrees gives tan 30, about 0.577. Callers divide by
// it, so the clamp also keeps it above zero.
float HalfViewTangent(float fieldOfView) {
    return std::tan(glm::radians(std::clamp(fieldOfView, kNarrowestView, kWidestView)) * 0.5f);
}
}  // namespace

// An unmarked camera that is on is taken before a marked one that is off. The result is null only
// when the scene has no camera.
Camera* Camera::main(Scene& scene) {
    const std::vector<Camera*> cameras = scene.FindAll<Camera>();
    for (Camera* c : cameras)
        if (c->isMain && c->isActiveAndEnabled()) return c;
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled()) return c;
    for (Camera* c : cameras)
        if (c->isMain) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

Vector2 Camera::pixelSize() const { return scene().screenSize(); }

Camera::Band Camera::ViewBand() const {
    const Vector2 size = pixelSize();
    const Vector2 insets = Scene::SafeInsets(size, scene().safeArea());
    // insets.y is the bar at the bottom, insets.x the one at the top: 100 and 60 on 1920 rows
    // leave a band from row 60, 1760 tall.
    return Band{insets.y, std::max(size.y - insets.x - insets.y, 0.0f)};
}

float Camera::aspect() const {
    const Vector2 size = pixelSize();
    const float height = ViewBand().height;
    return size.x > 0.0f && height > 0.0f ? size.x / height : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    const Vector3 eye = transform().position();
    const Quaternion rotation = transform().rotation();
    return glm::lookAtLH(eye, eye + rotation * Vector3(0, 0, 1), rotation * Vector3(0, 1, 0));
}

glm::mat4 Camera::projectionMatrix() const {
    const float fov = 2.0f * std::atan(HalfViewTangent(fieldOfView));
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    const glm::mat4 view = glm::perspectiveLH_NO(fov, aspect(), nearPlane, farPlane);
    // The band between the safe area's bars takes the picture a screen of its size would show;
    // the world goes on drawing under the bars beyond it.
    const float screenHeight = pixelSize().y;
    const Band band = ViewBand();
    if (screenHeight <= 0.0f || band.height <= 0.0f || band.height >= screenHeight) return view;
    glm::mat4 toBand(1.0f);
    // For that band y is scaled by 0.917 and shifted by -0.021, so the view's bottom edge, -1,
    // lands at -0.9375, which is row 60. The shift is multiplied by w and so survives the
    // perspective divide.
    toBand[1][1] = band.height / screenHeight;
    toBand[3][1] = (2.0f * band.bottom + band.height) / screenHeight - 1.0f;
    return toBand * view;
}

float Camera::PixelsAcross(const Vector3& world, float radius) const {
    return PixelsAcrossAtDepth((viewMatrix() * Vector4(world, 1.0f)).z, radius);
}

float Camera::PixelsAcrossAtDepth(float viewDepth, float radius) const {
    const float depth = std::max(viewDepth, std::max(nearClipPlane, 1e-4f));
    // The diameter over the visible height, 2 * depth * tangent, times the band: radius 1 at depth
    // 10, 60 degrees and 1920 rows gives about 333 pixels.
    return radius * ViewBand().height / (depth * HalfViewTangent(fieldOfView));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 view = Vector3(viewMatrix() * Vector4(world, 1.0f));
    const float t = HalfViewTangent(fieldOfView);
    // A point in the camera's own plane has no place on the screen; it goes to the edge of the
    // far side rather than to infinity.
    float depth = view.z;
    if (std::abs(depth) < 1e-6f) depth = depth < 0.0f ? -1e-6f : 1e-6f;
    const float ndcX = view.x / (depth * t * aspect());
    const float ndcY = view.y / (depth * t);
    const Vector2 size = pixelSize();
    const Band band = ViewBand();
    // Behind the camera the negative depth mirrors x and y, so a caller must check the sign of z,
    // which is returned as it was before the guard above.
    return Vector3((ndcX * 0.5f + 0.5f) * size.x, band.bottom + (ndcY * 0.5f + 0.5f) * band.height, view.z);
}

Vector2 Camera::ScreenToNdc(const Vector2& screen) const {
    const Vector2 size = pixelSize();
    const Band band = ViewBand();
    // A screen or band without size gives 0, the centre, instead of dividing by zero.
    return Vector2(size.x > 0.0f ? screen.x / size.x * 2.0f - 1.0f : 0.0f,
                   band.height > 0.0f ? (screen.y - band.bottom) / band.height * 2.0f - 1.0f : 0.0f);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float t = HalfViewTangent(fieldOfView);
    const Vector2 ndc = ScreenToNdc(Vector2(screen.x, screen.y));
    const Vector3 view(ndc.x * screen.z * t * aspect(), ndc.y * screen.z * t, screen.z);
    return transform().position() + transform().rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const float t = HalfViewTangent(fieldOfView);
    const Vector2 ndc = ScreenToNdc(screen);
    const Vector3 viewDirection(ndc.x * t * aspect(), ndc.y * t, 1.0f);
    return Ray(transform().position(), transform().rotation() * viewDirection);
}
