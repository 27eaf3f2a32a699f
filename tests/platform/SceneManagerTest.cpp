/*
 * Checks how a SceneManager builds a registered scene in steps while the current one keeps
 * running, then swaps them. A scene is registered under a name with a function that returns its
 * build steps. Each test loads a first scene directly, requests the next one asynchronously, and
 * follows the returned operation through manager.Step until it is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
class Marker : public Component {
public:
    explicit Marker(int* awoken) : _awoken(awoken) {}
    void Awake() override { ++*_awoken; }

private:
    int* _awoken;
};
}  // namespace

TEST(SceneManager, BuildsTheNextSceneStepByStepThenReplacesTheRunningOne) {
    SceneManager manager(1, {});
    int awoken = 0;
    manager.Register("Loading", [] { return std::vector<SceneManager::BuildStep>{[](Scene& s) { s.CreateObject("Bar"); }}; });
    manager.Register("Game", [&] {
        std::vector<SceneManager::BuildStep> steps;
        for (int i = 0; i < 3; ++i) steps.push_back([](Scene&) {});  // assets, one part a frame
        steps.push_back([&](Scene& s) { s.CreateObject("Board")->AddComponent<Marker>(&awoken); });
        return steps;
    });
    // With no time budget a frame does a single build step, which makes the progress predictable.
    // Game has four steps sharing the range up to 0.9, so each adds 0.225: 0.225, 0.45, 0.675, and
    // 0.9 on the fourth frame, which also activates the scene.
    manager.frameBudget = std::chrono::microseconds(0);
    ASSERT_TRUE(manager.LoadScene("Loading"));
    AsyncOperation* op = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);

    std::vector<float> seen;
    for (int frame = 0; frame < 3; ++frame) {
        manager.Step(1.0 / 60);
        seen.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_NE(manager.active()->FindObject("Bar"), nullptr) << "the loading scene runs while the game builds";
    }
    EXPECT_EQ(awoken, 0) << "nothing of the new scene wakes before its activation";
    manager.Step(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    // Progress stays at 0.9 even when the operation is finished, so completion has to be read from
    // isDone().
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(awoken, 1);
    EXPECT_EQ(manager.active()->name(), "Game");
    EXPECT_EQ(manager.active()->FindObject("Bar"), nullptr);
    EXPECT_NEAR(seen[0], 0.225f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.45f, 1e-6f);
    EXPECT_NEAR(seen[2], 0.675f, 1e-6f);
}

TEST(SceneManager, HeldActivationWaitsAtNinetyPercent) {
    SceneManager manager(1, {});
    manager.Register("A", [] { return std::vector<SceneManager::BuildStep>{}; });
    manager.Register("B", [] { return std::vector<SceneManager::BuildStep>{[](Scene&) {}}; });
    ASSERT_TRUE(manager.LoadScene("A"));
    auto op = manager.LoadAsync("B");
    // Has to be set before the first Step: B has a single build step, and a frame that finishes
    // the building also activates the scene.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) manager.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    manager.Step(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(manager.active()->name(), "B");
}
