#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

class Object;

// The short-lived effect of a booster used in a fight: the effect of that booster, a jolt of the
// camera and a vibration; the whole object is gone 2.5 seconds later.
class Booster : public Component {
public:
    static constexpr float kShakeDuration = 0.15f;
    static constexpr float kShakeMagnitude = 0.3f;
    static constexpr double kLifetime = 2.5;

    void Init(std::int32_t boosterNumber);

    // Scene design: one effect per booster number, all inactive until one is used.
    std::vector<Object*> boosterObjects;
};
