#pragma once
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Scene;

// The eye on the world: its object's position and rotation, a vertical field of view and the
// scene's screen. It turns world points into screen pixels (origin at the bottom left, y up) and
// back, and casts the rays through screen points with which the player picks things up. It works
// the same headless, on the 1080 x 1920 screen, as in the window. Its view spans the screen's
// width and the height between the safe area's bars, as the controls' canvas does, so that a
// notch or a gesture bar moves the boards with the controls; the world still draws under the bars.
class Camera : public Component {
public:
    // The camera marked main, else the first camera; among each, one that is on wins.
    static Camera* main(Scene& scene);

    // x and y in screen pixels; z is the distance in front of the camera along its view (negative
    // behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point under screen pixel (x, y) at distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the camera's position through a screen pixel.
    Ray ScreenPointToRay(const Vector2& screen) const;
    // How many pixels of the screen's height a ball of this radius spans at a world point: the
    // size by which a model's lighter copy is chosen. A ball nearer than the near plane (or behind
    // the camera) counts as at the near plane.
    float PixelsAcross(const Vector3& world, float radius) const;
    // The same for a ball whose centre lies at this depth along the view (z of viewMatrix() times
    // the point), for a caller that holds the frame's view already.
    float PixelsAcrossAtDepth(float viewDepth, float radius) const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // Width over height of the part of the screen that the view spans (the screen less the safe
    // area's bars).
    float aspect() const;
    Vector2 pixelSize() const;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool isMain = false;

private:
    // The rows of screen pixels that the view spans: from `bottom`, `height` tall.
    struct Band {
        float bottom;
        float height;
    };
    Band ViewBand() const;
    // A screen point in the view's normalised coordinates (-1 to 1 across the width and the band).
    Vector2 ScreenToNdc(const Vector2& screen) const;
};
