#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/PointerHandler.h"
#include "platform/input/PointerTargetSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes every press and release it hears into a shared log, with its object's name and the frame.
class PressLog : public Component, public PointerHandler {
public:
    explicit PressLog(std::vector<std::string>* log) : _log(log) {}
    void OnPointerDown() override { _log->push_back(Entry("down")); }
    void OnPointerUp() override { _log->push_back(Entry("up")); }

private:
    std::string Entry(const char* what) const {
        return gameObject().name() + " " + what + " @" + std::to_string(scene().frameCount());
    }
    std::vector<std::string>* _log;
};

// A camera looking along +Z at a front box that hides a back box, through the real pointer path.
class PointerTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.AddSystem<PhysicsWorld>();
        scene.AddSystem<PointerTargetSystem>();
        Object* eye = scene.CreateObject("MainCamera");
        eye->transform().SetPosition(Vector3(0, 0, -10));
        camera = eye->AddComponent<Camera>();
        front = AddTarget("Front", Vector3(0, 0, 0), 3);
        back = AddTarget("Back", Vector3(0, 0, 5), 7);
        side = AddTarget("Side", Vector3(2.5f, 0, 0), 0);
        scene.Begin();
    }
    Object* AddTarget(const std::string& name, Vector3 position, int layer) {
        Object* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->layer = layer;
        o->AddComponent<PressLog>(&log);
        return o;
    }
    Vector2 ScreenOf(Object* o) { return Vector2(camera->WorldToScreenPoint(o->transform().position())); }

    Scene scene{"Pointer", 1};
    Camera* camera = nullptr;
    Object* front = nullptr;
    Object* back = nullptr;
    Object* side = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerTargetTest, ThePressedObjectHearsThePressAndItsRelease) {
    scene.input().PushPress(ScreenOf(front));
    scene.Step(kFrame);
    scene.input().PushMove(ScreenOf(side));
    scene.Step(kFrame);
    scene.input().PushRelease();  // over another object: the release still goes to the pressed one
    scene.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Front down @1", "Front up @3"}));
}

TEST_F(PointerTargetTest, AQuickTapGivesBothCallsInOneFrame) {
    scene.input().PushPress(ScreenOf(side));
    scene.input().PushMove(ScreenOf(front));
    scene.input().PushRelease();
    scene.Step(kFrame);
    // Pressed where the finger went down, not where it came up.
    EXPECT_EQ(log, (std::vector<std::string>{"Side down @1", "Side up @1"}));

    log.clear();
    scene.input().PushPress(ScreenOf(front));
    scene.Step(kFrame);
    // The first press ends and a second begins between two frames: the end is heard first.
    scene.input().PushRelease();
    scene.input().PushPress(ScreenOf(side));
    scene.Step(kFrame);
    scene.input().PushRelease();
    scene.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Front down @2", "Front up @3", "Side down @3", "Side up @4"}));
}

TEST_F(PointerTargetTest, OnlyActiveObjectsAndEnabledHandlersHearPresses) {
    front->SetActive(false);  // the ray reaches the box behind it
    scene.input().PushPress(ScreenOf(front));
    scene.input().PushRelease();
    scene.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Back down @1", "Back up @1"}));

    log.clear();
    front->SetActive(true);
    front->GetComponent<PressLog>()->enabled = false;  // the collider still takes the press
    scene.input().PushPress(ScreenOf(front));
    scene.input().PushRelease();
    scene.Step(kFrame);
    EXPECT_TRUE(log.empty());

    scene.input().PushPress(Vector2(5, 5));  // nothing under the pointer
    scene.input().PushRelease();
    scene.Step(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTargetTest, APressedObjectThatGoesAwayHearsNoRelease) {
    scene.input().PushPress(ScreenOf(front));
    scene.Step(kFrame);
    scene.Destroy(front);
    scene.Step(kFrame);
    EXPECT_EQ(scene.GetSystem<PointerTargetSystem>()->pressedObject(), nullptr);
    scene.input().PushRelease();
    scene.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Front down @1"}));
}

}  // namespace
