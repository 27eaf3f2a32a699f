#pragma once
#include "platform/scene/Math.h"

// A half line in the world: where it starts and the unit direction it runs in.
struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero and such a ray hits nothing.
    Ray(const Vector3& rayOrigin, const Vector3& rayDirection) : origin(rayOrigin) {
        const float length = glm::length(rayDirection);
        direction = length > 1e-12f ? rayDirection / length : Vector3(0.0f);
    }

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};
