#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera on the headless 1080 x 1920 screen.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { camera = scene.CreateObject("MainCamera")->AddComponent<Camera>(); }

    Scene scene{"Camera", 1};
    Camera* camera = nullptr;
};

TEST_F(CameraTest, StraightAheadIsTheScreenCentreAndTheWorldIsLeftHanded) {
    camera->transform().SetPosition(Vector3(2, 3, -10));
    ExpectNear(camera->WorldToScreenPoint(Vector3(2, 3, 5)), Vector3(540, 960, 15), 1e-3f);

    const Vector3 right = camera->WorldToScreenPoint(Vector3(3, 3, 5));
    const Vector3 up = camera->WorldToScreenPoint(Vector3(2, 4, 5));
    EXPECT_GT(right.x, 540.0f);
    EXPECT_NEAR(right.y, 960.0f, 1e-3f);
    EXPECT_GT(up.y, 960.0f);
    EXPECT_NEAR(up.x, 540.0f, 1e-3f);

    // The vertical field of view spans the screen's height; the width follows the portrait aspect.
    const float edge = std::tan(glm::radians(30.0f)) * 15.0f;
    ExpectNear(camera->WorldToScreenPoint(Vector3(2, 3 + edge, 5)), Vector3(540, 1920, 15), 1e-2f);
    ExpectNear(camera->WorldToScreenPoint(Vector3(2 - edge * 1080.0f / 1920.0f, 3, 5)), Vector3(0, 960, 15), 1e-2f);
    // Behind the camera the depth is negative.
    EXPECT_LT(camera->WorldToScreenPoint(Vector3(2, 3, -20)).z, 0.0f);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorldAndTheirRays) {
    // Looking down at the board from above and behind, as the game's camera does.
    camera->transform().SetPosition(Vector3(0, 12, -9));
    camera->transform().SetRotation(Math::Euler(Vector3(50, 0, 0)));
    camera->fieldOfView = 40.0f;

    const Vector2 points[] = {{540, 960}, {0, 0}, {1080, 1920}, {0, 1920}, {123.5f, 1700.25f}, {1000, 40}};
    for (const Vector2& screen : points) {
        SCOPED_TRACE(testing::Message() << "screen " << screen.x << ", " << screen.y);
        const Vector3 world = camera->ScreenToWorldPoint(Vector3(screen, 14.0f));
        ExpectNear(camera->WorldToScreenPoint(world), Vector3(screen, 14.0f), 2e-2f);

        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_EQ(ray.origin, camera->transform().position());
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 1e-3f);
    }

    // The renderer's matrices put points where WorldToScreenPoint does.
    const Vector3 world(1.5f, 0.0f, 2.0f);
    const Vector4 clip = camera->projectionMatrix() * camera->viewMatrix() * Vector4(world, 1.0f);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 1080.0f, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 1920.0f, screen.y, 1e-2f);
    EXPECT_NEAR(clip.w, screen.z, 1e-4f);
}

TEST_F(CameraTest, FollowsTheScreenSize) {
    scene.SetScreenSize(Vector2(1920, 1080));
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    ExpectNear(camera->WorldToScreenPoint(Vector3(0, 0, 5)), Vector3(960, 540, 5), 1e-3f);
}

TEST_F(CameraTest, WithASafeAreaTheViewFillsTheBandBetweenTheBarsAsAScreenOfItsSizeWould) {
    // Every conversion (points, rays, the renderer's matrices, a ball's pixels) agrees with a
    // screen as tall as the band between the bars, raised by the bottom bar; a damaged safe area
    // (leaving less than half the screen) counts as none, as the canvas has it.
    camera->transform().SetPosition(Vector3(0, 12, -9));
    camera->transform().SetRotation(Math::Euler(Vector3(50, 0, 0)));
    camera->fieldOfView = 55.0f;
    const struct {
        Vector2 safe;
        float bandBottom, bandHeight;
    } cases[] = {{{90, 60}, 60, 1898}, {{0, 0}, 0, 2048}, {{1200, 600}, 0, 2048}, {{-40, 30}, 30, 2018}};
    const Vector3 points[] = {{0, 0, 0}, {4.2f, 0.5f, 14.0f}, {-3.0f, 1.2f, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "safe area " << c.safe.x << ", " << c.safe.y);
        Scene band{"Band", 1};
        Camera* reference = band.CreateObject("MainCamera")->AddComponent<Camera>();
        reference->transform().SetPosition(camera->transform().position());
        reference->transform().SetRotation(camera->transform().rotation());
        reference->fieldOfView = camera->fieldOfView;
        band.SetScreenSize(Vector2(1536, c.bandHeight));
        scene.SetScreenSize(Vector2(1536, 2048));
        scene.SetSafeArea(c.safe);
        EXPECT_FLOAT_EQ(camera->aspect(), 1536.0f / c.bandHeight);
        for (const Vector3& world : points) {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(screen, reference->WorldToScreenPoint(world) + Vector3(0, c.bandBottom, 0), 1e-2f);
            const Vector4 clip = camera->projectionMatrix() * camera->viewMatrix() * Vector4(world, 1.0f);
            EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 1536.0f, screen.x, 2e-2f);
            EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 2048.0f, screen.y, 2e-2f);
            const Ray ray = camera->ScreenPointToRay(Vector2(screen));
            const float along = glm::dot(world - ray.origin, glm::normalize(ray.direction));
            ExpectNear(ray.GetPoint(along / glm::length(ray.direction)), world, 1e-3f);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
            EXPECT_NEAR(camera->PixelsAcross(world, 0.1f), reference->PixelsAcross(world, 0.1f), 1e-3f);
        }
    }
}

TEST_F(CameraTest, ABallSpansAsManyPixelsAsItsEdgesShowApart) {
    // Looking down at a ball off the axis, as the battlefield's camera looks at a soldier: its
    // span is what its top and bottom edges show apart, half as far it spans twice as many, and a
    // screen twice as tall gives it twice the pixels.
    camera->transform().SetPosition(Vector3(0, 12, -10));
    camera->transform().SetEulerAngles(Vector3(40, 0, 0));
    const Vector3 ball(1.5f, 0.5f, 6.0f);
    const float radius = 0.05f;
    const Vector3 up = Vector3(camera->transform().rotation() * Vector3(0, 1, 0));
    const float shown =
        camera->WorldToScreenPoint(ball + up * radius).y - camera->WorldToScreenPoint(ball - up * radius).y;
    EXPECT_NEAR(camera->PixelsAcross(ball, radius), shown, shown * 0.02f);
    const Vector3 eye = camera->transform().position();
    EXPECT_NEAR(camera->PixelsAcross(eye + (ball - eye) * 0.5f, radius), 2.0f * shown, shown * 0.05f);
    scene.SetScreenSize(Vector2(2160, 3840));
    EXPECT_NEAR(camera->PixelsAcross(ball, radius), 2.0f * shown, shown * 0.05f);
    // Behind the camera or at its eye it counts as at the near plane: as large as a ball can show.
    EXPECT_GT(camera->PixelsAcross(eye - Vector3(0, 0, 5), radius), 2.0f * shown);
    EXPECT_TRUE(std::isfinite(camera->PixelsAcross(eye, radius)));
}

TEST_F(CameraTest, MainIsTheCameraMarkedMainElseTheFirstThatIsOn) {
    Camera* second = scene.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), camera);
    second->isMain = true;
    EXPECT_EQ(Camera::main(scene), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(scene), camera);
    camera->enabled = false;
    EXPECT_EQ(Camera::main(scene), second);  // none is on: the marked one still serves

    Scene empty("Empty", 1);
    EXPECT_EQ(Camera::main(empty), nullptr);
}

}  // namespace
