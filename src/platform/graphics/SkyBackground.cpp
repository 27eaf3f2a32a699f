#include "platform/graphics/SkyBackground.h"

bool SkyBackground::ShowsAboveHorizon(const glm::mat4& inverseViewProj, const Vector3& cameraPos) {
    // Through a point of the screen the view runs to a point of the far plane, which moves with
    // the screen point in a straight line: the height of the direction is a straight function of it
    // over the length of the way, which is convex. Where that straight part is below zero at every
    // corner it is below zero everywhere, and the ratio is then highest at one of the corners: the
    // four corners decide.
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            const Vector4 far = inverseViewProj * Vector4(x, y, 1.0f, 1.0f);
            const Vector3 dir = glm::normalize(Vector3(far) / far.w - cameraPos);
            if (dir.y > kGradientFrom) return true;
        }
    return false;
}
