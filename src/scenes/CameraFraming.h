#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Camera;
class Transform;

// Keeps the player's board and the enemy formation whole on every screen shape, from a 3:4 tablet
// to a 9:21 phone: the camera keeps its place and its design's field of view wherever that shows
// every tile with a margin, and opens its view just as far as it must where the screen is
// narrower (a tall phone would otherwise cut the outer columns) or shorter. The screen here is the
// camera's view: the screen's width by the height between its safe area's bars.
class CameraFraming : public Component {
public:
    void Start() override;
    void Update() override;

    // The vertical field of view, in degrees, that shows every point of `points` (world) inside
    // the screen of the given aspect with `margin` (a share of each half of the screen) to spare,
    // and never less than `design`.
    static float FieldOfViewFor(const Camera& camera, const std::vector<Vector3>& points, float aspect, float design,
                                float margin);

    Camera* camera = nullptr;
    // The boards' parents: the children are the tiles to keep in view.
    std::vector<Transform*> boards;
    float designFieldOfView = 55.0f;
    // How far around a tile's centre must show: half a tile to each side and before and behind.
    Vector3 tileReach{1.0f, 0.0f, 1.0f};
    float margin = 0.03f;

private:
    void Frame();
    Vector2 _framedFor{0.0f};
    Vector2 _framedSafe{0.0f};
    std::size_t _framedTiles = 0;
};
