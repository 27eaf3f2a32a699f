#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/SkyBackground.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

// The highest view direction over a fine grid of the screen, as the sky's gradient reads it pixel
// by pixel.
float HighestLook(const glm::mat4& inverseViewProj, const Vector3& eye) {
    float highest = -1.0f;
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const float x = -1.0f + 2.0f * static_cast<float>(i) / kSteps;
            const float y = -1.0f + 2.0f * static_cast<float>(j) / kSteps;
            const Vector4 far = inverseViewProj * Vector4(x, y, 1.0f, 1.0f);
            highest = std::max(highest, glm::normalize(Vector3(far) / far.w - eye).y);
        }
    return highest;
}

// The sky is left out only when no pixel of the view would show more than its horizon colour:
// cameras tipped down over the battlefield, level, looking up, and rolled, on a portrait screen
// and a wide one.
TEST(SkyBackgroundTest, TheSkyIsLeftOutOnlyWhereNoPartOfTheViewLooksAboveTheHorizon) {
    struct Case {
        Vector3 turn;  // degrees about x (down), y and z (roll)
        Vector2 screen;
        bool shows;
    };
    const Case cases[] = {
        {{50.0f, 0.0f, 0.0f}, {1080, 1920}, false},  // the battlefield's camera, looking down
        {{40.0f, 25.0f, 0.0f}, {1080, 1920}, false},
        {{31.0f, 0.0f, 0.0f}, {1080, 1920}, true},  // the top edge just within the horizon's band
        {{0.0f, 0.0f, 0.0f}, {1080, 1920}, true},
        {{-20.0f, 0.0f, 0.0f}, {1080, 1920}, true},
        {{34.0f, 0.0f, 30.0f}, {1080, 1920}, true},  // rolled: a top corner rises above the horizon
        {{60.0f, 0.0f, 25.0f}, {1080, 1920}, false},
        {{36.0f, 0.0f, 0.0f}, {1920, 1080}, false},
        {{20.0f, 0.0f, 0.0f}, {1920, 1080}, true},
    };
    for (const Case& c : cases) {
        Scene scene("Sky", 1);
        scene.SetScreenSize(c.screen);
        auto* camera = scene.CreateObject("MainCamera")->AddComponent<Camera>();
        camera->transform().SetPosition(Vector3(0.0f, 12.0f, -9.0f));
        camera->transform().SetRotation(Math::Euler(c.turn));
        const glm::mat4 inverse = glm::inverse(camera->projectionMatrix() * camera->viewMatrix());
        const Vector3 eye = camera->transform().position();
        const bool shows = SkyBackground::ShowsAboveHorizon(inverse, eye);
        EXPECT_EQ(shows, c.shows) << c.turn.x << " " << c.turn.y << " " << c.turn.z;
        EXPECT_EQ(shows, HighestLook(inverse, eye) > SkyBackground::kGradientFrom)
            << c.turn.x << " " << c.turn.y << " " << c.turn.z;
    }
}

}  // namespace
