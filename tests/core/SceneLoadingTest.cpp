/*
 * Drives the loading scene through a real SceneManager, one fixed 60 Hz frame at a time, and
 * checks how the bar, the background build and the scene switch line up. LoadScene makes the
 * loading scene active and also starts building the game scene. From then on each Step advances
 * the pause and the build together. The switch needs both to be over, so the tests cover a pause
 * longer than the build, a build longer than the pause, and no pause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/SceneLoadingManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

namespace {
constexpr double kDt = 1.0 / 60.0;

// The real loading scene in front of a stand-in game scene of two equal building steps, one a frame.
class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() : manager(1, {}) {
        // With no time budget a frame runs a single build step, so progress depends on the frame
        // count and not on the machine's speed.
        manager.frameBudget = std::chrono::microseconds(0);
        manager.Register(LoadingScene::kName, LoadingScene::Definition());
        manager.Register(GameScene::kName, [] {
            return std::vector<SceneManager::BuildStep>{[](Scene&) {}, [](Scene& s) { s.CreateObject("Board"); }};
        });
    }
    // Valid only while a loading scene is active: the game scene built here has no bar, so the
    // lookup must come before the switch.
    float Fill() const { return manager.active()->FindObject("LoadingBarValue")->GetComponent<Image>()->fillAmount(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) manager.Step(kDt);
    }
    SceneManager manager;
};
}  // namespace

TEST_F(SceneLoadingTest, TheGameSceneIsBuiltDuringThePauseAndReplacesTheLoadingSceneWhenItEnds) {
    ASSERT_TRUE(manager.LoadScene(LoadingScene::kName));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    ASSERT_TRUE(manager.loading()) << "the build begins with the pause";
    AsyncOperation* op = SceneManager::LoadSceneAsync(GameScene::kName);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->allowSceneActivation);
    EXPECT_EQ(manager.ready(), nullptr);

    Frames(1);  // the first step is built after the bar has read the progress
    // Building counts for 0.9 of the progress, so one step of two gives 0.9 * 1/2 = 0.45.
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    ASSERT_NE(manager.ready(), nullptr) << "built and held";
    EXPECT_NE(manager.ready()->FindObject("Board"), nullptr);
    // The bar shows the build (half of it after the first step), but runs no faster than the
    // pause: two frames of sixty.
    EXPECT_FLOAT_EQ(Fill(), std::min(0.5f, static_cast<float>(2.0 * kDt)));

    std::vector<float> fills;
    // The cap of 100 ends the loop if the switch never comes.
    while (manager.active()->name() == LoadingScene::kName && fills.size() < 100) {
        fills.push_back(Fill());
        Frames(1);
    }
    EXPECT_EQ(manager.active()->name(), GameScene::kName);
    EXPECT_NE(manager.active()->FindObject("Board"), nullptr);
    // The pause lasts about 60 frames and two have already run, which leaves 58; the tolerance
    // allows for rounding in the summed time.
    EXPECT_NEAR(static_cast<double>(fills.size()), 58.0, 1.0) << "the game scene begins when the pause is over";
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]) << "the bar fills every frame";
    EXPECT_GT(fills.back(), 0.95f);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneLoadingTest, ASlowBuildKeepsTheBarFollowingItAfterThePause) {
    // Replaces the fixture's two-step build, and must come before LoadScene, which starts it.
    manager.Register(GameScene::kName, [] {
        std::vector<SceneManager::BuildStep> steps(90, [](Scene&) {});
        steps.back() = [](Scene& s) { s.CreateObject("Board"); };
        return steps;
    });
    ASSERT_TRUE(manager.LoadScene(LoadingScene::kName));
    AsyncOperation* op = SceneManager::LoadSceneAsync(GameScene::kName);
    Frames(60);
    EXPECT_TRUE(op->allowSceneActivation) << "the pause is over";
    EXPECT_EQ(manager.active()->name(), LoadingScene::kName);
    // The bar reads progress before the frame's own step, so after 60 frames it shows 59 of 90.
    EXPECT_NEAR(Fill(), 59.0f / 90.0f, 0.02f) << "the bar shows the build, not the time";
    Frames(31);
    EXPECT_EQ(manager.active()->name(), GameScene::kName);
}

TEST_F(SceneLoadingTest, WithNoDelayTheGameSceneBeginsAsSoonAsItIsBuilt) {
    manager.Register("QuickLoading", [] {
        return std::vector<SceneManager::BuildStep>{[](Scene& s) {
            LoadingScene::Build(s);
            s.Find<SceneLoadingManager>()->delayTimeToStart = 0.0f;
        }};
    });
    ASSERT_TRUE(manager.LoadScene("QuickLoading"));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(SceneManager::LoadSceneAsync(GameScene::kName)->allowSceneActivation);
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << "the bar shows 0 until the build has begun";
    Frames(1);
    EXPECT_EQ(manager.active()->name(), GameScene::kName);
}
