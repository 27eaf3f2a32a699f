#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "battle/HealthBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/HealthBarDesign.h"
#include "scenes/HitFeedback.h"
#include "support/GameFixture.h"

namespace {
// A soldier standing on a tile, with its bar as the scene design builds it.
class HealthBarTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddGameManager();
        soldier = scene->CreateObject("Soldier");
        soldier->transform().SetPosition(Vector3(2.0f, 0.0f, 5.0f));
        bar = HealthBarDesign::Build(*scene, soldier);
        scene->Begin();
    }
    float fill() const { return bar->healthBarValue->fillAmount(); }
    float delayed() const { return bar->healthBarValueDelayMode->fillAmount(); }

    Object* soldier = nullptr;
    HealthBar* bar = nullptr;
};
}  // namespace

TEST_F(HealthBarTest, InitFillsAndHidesTheBarAtTheAnchorAndTheFightShowsIt) {
    bar->Init(40.0f, Vector3(2.0f, 2.5f, 5.0f));
    bar->Damage(10.0f);
    gameManager->PlayLevel();
    bar->Init(80.0f, Vector3(2.0f, 3.0f, 5.0f));
    EXPECT_EQ(bar->maxValue(), 80.0f);
    EXPECT_EQ(bar->currentValue(), 80.0f);
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_EQ(delayed(), 1.0f);
    EXPECT_FALSE(bar->isShown());
    EXPECT_EQ(bar->transform().position(), Vector3(2.0f, 3.0f, 5.0f));
    gameManager->GameOver();
    gameManager->PlayLevel();
    EXPECT_TRUE(bar->isShown());
}

TEST_F(HealthBarTest, DamageNeverTakesTheHealthBelowNothing) {
    struct Case {
        float max;
        std::vector<float> hits;
        float health;
        float fill;
        bool dead;  // reported by the last hit
    };
    const std::vector<Case> cases = {
        {10.0f, {4.0f}, 6.0f, 0.6f, false}, {10.0f, {4.0f, 6.0f}, 0.0f, 0.0f, true},  // exactly the health left
        {10.0f, {15.0f}, 0.0f, 0.0f, true}, {10.0f, {0.0f}, 10.0f, 1.0f, false},
        {0.0f, {1.0f}, 0.0f, 0.0f, true},  // no health at all: an empty bar, not an undefined one
    };
    for (const Case& c : cases) {
        bar->Init(c.max);
        bool dead = false;
        for (float hit : c.hits) dead = bar->Damage(hit);
        EXPECT_FLOAT_EQ(bar->currentValue(), c.health) << c.max;
        EXPECT_FLOAT_EQ(fill(), c.fill) << c.max;
        EXPECT_FALSE(std::isnan(fill()));
        EXPECT_EQ(dead, c.dead) << c.max;
    }
}

TEST_F(HealthBarTest, LaggingFillFollowsTheHealthAndDrainsFasterOnceFallen) {
    bar->Init(100.0f);
    gameManager->PlayLevel();
    bar->Damage(50.0f);
    Frames(1);
    // Five times the gap per second while alive, plus a small creep.
    EXPECT_NEAR(delayed(), 1.0f - (kDt * 0.5f * 5.0f + 0.0001f), 1e-6f);
    float last = delayed();
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        EXPECT_LE(delayed(), last);
        EXPECT_GE(delayed(), fill());
        last = delayed();
    }
    EXPECT_EQ(delayed(), 0.5f);
    EXPECT_TRUE(bar->isShown());

    // The fatal hit: twenty times the gap per second, and the bar goes once it has all but drained.
    ASSERT_TRUE(bar->Damage(50.0f));
    Frames(1);
    EXPECT_NEAR(delayed(), 0.5f - (kDt * 0.5f * 20.0f + 0.0001f), 1e-6f);
    EXPECT_NEAR(bar->delaySpeed(), kDt * 0.5f * 20.0f + 0.0001f, 1e-6f);
    int frames = 1;
    while (bar->isShown() && frames < 600) {
        EXPECT_GT(delayed(), 0.01f);
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(bar->isShown());
    EXPECT_LE(delayed(), 0.01f);
    EXPECT_LT(frames, 60);
}

TEST_F(HealthBarTest, BarKeepsItsTiltWhileTheSoldierTurnsInADrawnScene) {
    scene->SetDrawn(true);
    bar->Init(10.0f);
    gameManager->PlayLevel();
    const Quaternion tilt = Math::Euler(Vector3(50.0f, 0.0f, 0.0f));
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        soldier->transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
        Frames(1);
        EXPECT_NEAR(std::fabs(glm::dot(bar->transform().rotation(), tilt)), 1.0f, 1e-5f) << yaw;
    }
}

namespace {
// A bar as a window draws it, with the numbers of its blows.
class DrawnHealthBarTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddGameManager();
        scene->SetDrawn(true);
        Object* soldier = scene->CreateObject("Soldier");
        bar = HealthBarDesign::Build(*scene, soldier);
        scene->Begin();
        bar->Init(1000.0f);
        gameManager->PlayLevel();
        Frames(1);
    }
    // The damage numbers on screen, with their sideways places.
    std::vector<const Text*> Numbers() const {
        std::vector<const Text*> shown;
        for (const Text* t : scene->FindAll<Text>())
            if (t->gameObject().activeInHierarchy() && !t->text().empty()) shown.push_back(t);
        return shown;
    }

    HealthBar* bar = nullptr;
};
}  // namespace

TEST_F(DrawnHealthBarTest, BlowsInQuickSuccessionPutTheirNumbersApartWithoutTouchingTheFightsDraws) {
    Random fight = scene->random();
    for (int blow = 0; blow < 3; ++blow) {
        bar->Damage(30.0f + 10.0f * static_cast<float>(blow));
        Frames(1);
    }
    const std::vector<const Text*> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 3u);
    std::vector<float> places;
    for (const Text* t : numbers) places.push_back(t->offset.x);
    std::sort(places.begin(), places.end());
    // Two of the three stand on one side, apart from the one on the other.
    EXPECT_LT(places.front(), -HitFeedback::kScatterMin + 0.01f);
    EXPECT_GT(places.back(), HitFeedback::kScatterMin - 0.01f);
    for (const Text* t : numbers) EXPECT_LE(std::fabs(t->offset.x), HitFeedback::kScatterMax + 0.01f);
    // The fight's own generator has drawn nothing for the look.
    EXPECT_EQ(fight.Range(0, 1 << 30), scene->random().Range(0, 1 << 30));
}
