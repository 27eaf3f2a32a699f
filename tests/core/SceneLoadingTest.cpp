#include <gtest/gtest.h>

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
        manager.frameBudget = std::chrono::microseconds(0);
        manager.Register(LoadingScene::kName, LoadingScene::Definition());
        manager.Register(GameScene::kName, [] {
            return std::vector<SceneManager::BuildStep>{[](Scene&) {}, [](Scene& s) { s.CreateObject("Board"); }};
        });
    }
    float Fill() const { return manager.active()->FindObject("LoadingBarValue")->GetComponent<Image>()->fillAmount(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) manager.Step(kDt);
    }
    SceneManager manager;
};
}  // namespace

TEST_F(SceneLoadingTest, TheBarShowsTheRealProgressOfBuildingTheGameScene) {
    ASSERT_TRUE(manager.LoadScene(LoadingScene::kName));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(manager.loading());
    Frames(59);
    EXPECT_FALSE(manager.loading()) << "the load waits a second";
    Frames(1);
    ASSERT_TRUE(manager.loading());
    // Hold the activation to watch the bar reach its end.
    AsyncOperation* op = SceneManager::LoadSceneAsync(GameScene::kName);
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;

    Frames(1);  // the first step is built after the bar has read the progress
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.5f) << "progress 0.45 is half the bar";
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(), 1.0f) << "progress 0.9 fills it";

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_EQ(manager.active()->name(), GameScene::kName);
    EXPECT_NE(manager.active()->FindObject("Board"), nullptr);
}

TEST_F(SceneLoadingTest, WithNoDelayTheLoadBeginsOnTheNextFrame) {
    manager.Register("QuickLoading", [] {
        return std::vector<SceneManager::BuildStep>{[](Scene& s) {
            LoadingScene::Build(s);
            s.Find<SceneLoadingManager>()->delayTimeToStart = 0.0f;
        }};
    });
    ASSERT_TRUE(manager.LoadScene("QuickLoading"));
    EXPECT_FALSE(manager.loading());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Frames(1);
    EXPECT_TRUE(manager.loading());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}
