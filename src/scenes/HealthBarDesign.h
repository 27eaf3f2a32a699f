#pragma once
#include "platform/scene/Math.h"

class HealthBar;
class Object;
class Scene;

// A soldier's health bar: a dark strip with the lagging fill and the health fill on it. It stands
// in the world over its soldier, not on the canvas, so its pictures' sizes are world units. Its
// objects are nameless, as there are one for every soldier of every tile.
class HealthBarDesign {
public:
    HealthBarDesign() = delete;

    static inline const Color kPlayerFill{0.30f, 0.85f, 0.35f, 1.0f};
    static inline const Color kEnemyFill{0.90f, 0.25f, 0.22f, 1.0f};

    // A hidden bar under parent (the soldier, so that it follows its soldier's moves); the
    // soldier places it at its model's anchor whenever it is set to a level.
    static HealthBar* Build(Scene& scene, Object* parent, Color fillColor = kPlayerFill);
};
