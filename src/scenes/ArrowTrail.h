#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Object;
class Scene;
class Transform;

// The short streak an arrow leaves in the air: pale and fading towards its tail, it grows out of
// the bow as the arrow leaves and keeps a little over an arrow's length while it flies. It only
// shows; the arrow's flight is the archer's.
class ArrowTrail : public Component {
public:
    static constexpr float kLength = 1.6f;

    // Gives an arrow (its model already built) its streak; in a drawn scene only.
    static void AddTo(Scene& scene, Object* arrow);

    void Awake() override;
    void Update() override;

    // Scene design: the streak, pointing back along the arrow from its feathers.
    Transform* streak = nullptr;

private:
    Vector3 _from{0.0f};
};
