/*
 * Checks a moving pointer that picks a coefficient by the section its angle falls in, as a wheel
 * turning one way and as a bar swinging between two angles. Build wires up the selector and begins
 * the scene; the pointer is set moving by a won or lost level reported through gameManager. The
 * tests then advance the clock in steps of 0.1 s and compare angles and coefficients.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "rewards/CoefficientSelector.h"
#include "support/GameFixture.h"

namespace {
class CoefficientSelectorTest : public GameFixture {
protected:
    // Call it once per test: a second call would append its labels and highlights to those of the
    // first.
    CoefficientSelector* Build(bool wheel, float start, float end, std::vector<int> coefficients) {
        AddGameManager();
        Object* o = scene->CreateObject("CoefficientSelector");
        selector = o->AddComponent<CoefficientSelector>();
        selector->isWheelOfFortune = wheel;
        selector->startAngle = start;
        selector->endAngle = end;
        selector->coefficients = std::move(coefficients);
        selector->currentAngleTransform = scene->CreateObject("Pointer", o);
        selector->currentCoefficientText = scene->CreateObject("CurrentCoefficientText", o)->AddComponent<Text>();
        for (std::size_t i = 0; i < selector->coefficients.size(); ++i) {
            labels.push_back(scene->CreateObject("Label" + std::to_string(i), o)->AddComponent<Text>());
            highlights.push_back(scene->CreateObject("Highlight" + std::to_string(i), o));
        }
        selector->coefficientTexts = labels;
        selector->SelectedCoefficientObjects = highlights;
        scene->Begin();
        return selector;
    }
    // Gives the index of the single lit highlight, -1 when none is lit and -2 when several are, so
    // two lit sections cannot pass for one.
    int ActiveHighlight() const {
        int active = -1;
        for (std::size_t i = 0; i < highlights.size(); ++i)
            if (highlights[i]->activeSelf()) active = active == -1 ? static_cast<int>(i) : -2;
        return active;
    }
    CoefficientSelector* selector = nullptr;
    std::vector<Text*> labels;
    std::vector<Object*> highlights;
};
}  // namespace

TEST_F(CoefficientSelectorTest, WheelTurnsOneWayAndJumpsBackToZeroAtAFullTurn) {
    Build(true, 90.0f, 10.0f, {2, 3, 4, 5, 2, 3, 4, 5});  // the wheel ignores the scene's angles
    EXPECT_EQ(labels[2]->text(), "x4");
    scene->Step(0.1);
    EXPECT_FALSE(selector->canMove()) << "still until the first result";
    gameManager->LevelWin();
    struct Step {
        float angle;
        int index;
    };
    // 400 degrees a second in steps of 0.1 s: 40 degrees a step over sections of 45 degrees.
    const std::vector<Step> expected = {{-40, 0}, {-80, 1}, {-120, 2}, {-160, 3}, {-200, 4},
                                        {-240, 5}, {-280, 6}, {-320, 7}, {0, 0}, {-40, 0}};
    // At -80 the pointer is 80 / 45 = 1.8 sections in, hence index 1. The ninth step would reach
    // -360 and shows 0 instead.
    for (const Step& s : expected) {
        scene->Step(0.1);
        EXPECT_FLOAT_EQ(selector->currentAngle(), s.angle);
        EXPECT_EQ(ActiveHighlight(), s.index) << "at " << s.angle;
        EXPECT_EQ(selector->currentCoefficient(), selector->coefficients[static_cast<std::size_t>(s.index)]);
    }
    EXPECT_EQ(selector->currentCoefficientText->text(), "x2");
}

TEST_F(CoefficientSelectorTest, BarSwingsBetweenItsEndsAndReversesTheFrameAfterArriving) {
    Build(false, 60.0f, -60.0f, {2, 3, 4, 5});
    gameManager->GameOver();
    std::vector<float> angles;
    for (int i = 0; i < 5; ++i) {
        scene->Step(0.1);  // 40 degrees a step
        angles.push_back(selector->currentAngle());
    }
    // The third step meets the far end exactly and the fourth turns back. At 20 the pointer is (60
    // - 20) / 30 = 1.3 sections in, hence index 1 and coefficient 3.
    EXPECT_EQ(angles, (std::vector<float>{20, -20, -60, -20, 20}));
    // Section boundaries: 30 belongs to section 0, 29 to section 1, the far end to the last.
    EXPECT_EQ(selector->currentCoefficient(), 3);  // at 20
    // Taking the coefficient through this call also stops the pointer, as the next step shows.
    const int c = selector->GetCoefficient();
    EXPECT_EQ(c, 3);
    EXPECT_EQ(selector->currentCoefficientText->text(), "x3");
    scene->Step(0.1);
    EXPECT_FLOAT_EQ(selector->currentAngle(), 20.0f) << "a stopped pointer stays";
    gameManager->NewLevel();
    gameManager->LevelWin();
    // No step comes between the result and this check, so LevelWin itself must have moved the
    // pointer from 20 back to 60.
    EXPECT_FLOAT_EQ(selector->currentAngle(), 60.0f) << "every result starts again from the start angle";
    EXPECT_TRUE(selector->canMove());
}
