/*
 * Shakes a camera in a small scene and checks that the movement stays in steps of one magnitude
 * and ends at the rest position. The shared setup builds a new scene with or without a main
 * camera, adds the shake component and begins the scene. The tests then start shakes and step
 * frame by frame, measuring the camera against the rest position. They cover a single shake,
 * shakes that overlap or follow one another, and a scene with no camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "battle/CameraShakeManager.h"
#include "platform/scene/Camera.h"
#include "support/GameFixture.h"

namespace {
const Vector3 kRest{0.0f, 9.0f, -12.0f};
constexpr float kMagnitude = 0.3f;

class CameraShakeTest : public GameFixture {
protected:
    // Can be called repeatedly, since it makes a new scene and replaces both pointers. With no
    // camera, eye isn't assigned, so ExpectAJoltFromRest must not be called after Build(false).
    void Build(bool withCamera = true) {
        NewScene();
        if (withCamera) {
            eye = scene->CreateObject("MainCamera");
            eye->transform().SetPosition(kRest);
            eye->AddComponent<Camera>()->isMain = true;
        }
        shake = scene->CreateObject("CameraShakeManager")->AddComponent<CameraShakeManager>();
        scene->Begin();
    }
    // Every axis of a jolt is 0 or -magnitude away from the rest position, never +magnitude.
    void ExpectAJoltFromRest() const {
        const Vector3 d = eye->transform().position() - kRest;
        for (int axis = 0; axis < 3; ++axis) {
            // The tolerance absorbs float rounding: -12 - 0.3 has no exact float value, so the
            // difference is not precisely -0.3.
            const bool still = std::fabs(d[axis]) < 1e-5f;
            const bool down = std::fabs(d[axis] + kMagnitude) < 1e-5f;
            EXPECT_TRUE(still || down) << "axis " << axis << " off by " << d[axis];
        }
    }

    Object* eye = nullptr;
    CameraShakeManager* shake = nullptr;
};
}  // namespace

TEST_F(CameraShakeTest, ShakeJoltsAroundTheRestPositionAndEndsThere) {
    Build();
    shake->CameraShake(0.15f, kMagnitude);
    bool moved = false;
    for (int frame = 0; frame < 8; ++frame) {
        ExpectAJoltFromRest();
        moved = moved || eye->transform().position() != kRest;
        Frames(1);
    }
    EXPECT_TRUE(moved);
    Frames(5);
    EXPECT_EQ(shake->runningShakes(), 0);
    EXPECT_EQ(eye->transform().position(), kRest);

    // A shake of no length leaves the camera where it is at once.
    shake->CameraShake(0.0f, kMagnitude);
    EXPECT_EQ(eye->transform().position(), kRest);
    EXPECT_EQ(shake->runningShakes(), 0);
}

TEST_F(CameraShakeTest, OverlappingShakesNeverMoveTheCameraForGood) {
    struct Case {
        float first;
        int framesBetween;
        float second;
    };
    // The second inside the first, outlasting it, starting together, and back to back.
    for (const Case& c : {Case{0.5f, 3, 0.1f}, Case{0.15f, 4, 0.4f}, Case{0.15f, 0, 0.15f}, Case{0.1f, 6, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second << " after " << c.framesBetween);
        Build();
        // The rounds share one scene, so any drift left by one shake pair would carry into the
        // next round's checks.
        for (int seed = 0; seed < 4; ++seed) {
            shake->CameraShake(c.first, kMagnitude);
            Frames(c.framesBetween);
            shake->CameraShake(c.second, kMagnitude);
            for (int frame = 0; frame < 40; ++frame) {
                ExpectAJoltFromRest();
                Frames(1);
            }
            EXPECT_EQ(shake->runningShakes(), 0);
            EXPECT_EQ(eye->transform().position(), kRest);
        }
    }
}

TEST_F(CameraShakeTest, WithoutACameraAShakeDoesNothing) {
    Build(false);
    shake->CameraShake(0.15f, kMagnitude);
    Frames(20);
    EXPECT_EQ(shake->runningShakes(), 0);
}
