/*
 * Drives the drag hint by hand frames and measures one pass from the outside: the rest on the
 * start, the glide, the "Hide" short of the end, and the return a second later. Build must run
 * before anything else, because it makes the hand, its animator and both points and then begins
 * the scene. Times are summed from whole frames, so the limits allow for a frame or two of
 * rounding.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "presentation/HandDragManager.h"
#include "support/GameFixture.h"

namespace {
// A hand with its "Show" and "Hide" triggers, and the two points of a pass 4 units apart.
class HandDragTest : public GameFixture {
protected:
    void Build() {
        Object* handObject = scene->CreateObject("HandTransform");
        animator = handObject->AddComponent<Animator>();
        animator->controller.AddState("Hidden").AddState("Shown");
        animator->controller.AddAnyStateTransition("Show", "Shown").AddAnyStateTransition("Hide", "Hidden");
        // The hand begins inactive, so the later check that it is active proves StartDragging
        // turned it on.
        handObject->SetActive(false);
        from = &scene->CreateObject("From")->transform();
        to = &scene->CreateObject("To")->transform();
        from->SetPosition(Vector3(-2.0f, 0.0f, 1.0f));
        to->SetPosition(Vector3(2.0f, 0.0f, 1.0f));
        drag = scene->CreateObject("HandDragManager")->AddComponent<HandDragManager>();
        drag->handTransform = &handObject->transform();
        drag->handAnimator = animator;
        scene->Begin();
    }
    Vector3 HandAt() const { return drag->handTransform->position(); }

    Animator* animator = nullptr;
    Transform* from = nullptr;
    Transform* to = nullptr;
    HandDragManager* drag = nullptr;
};
}  // namespace

TEST_F(HandDragTest, APassRestsGlidesHidesShortOfTheEndAndStartsOverASecondLater) {
    Build();
    drag->StartDragging(from, to);
    EXPECT_TRUE(drag->handTransform->gameObject().activeSelf());
    EXPECT_EQ(HandAt(), from->position());
    EXPECT_TRUE(animator->IsTriggerSet("Show"));

    // The second round runs without another StartDragging, so it proves that the pass repeats by
    // itself.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Frame by frame: when the hand first leaves the start, when "Hide" comes and where the hand
        // then is, and when it is back on the start.
        float t = 0.0f, left = -1.0f, hidden = -1.0f, back = -1.0f;
        Vector3 atHide(0.0f);
        // A pass should take 0.4 + 0.78 + 1 = 2.18 s. The cap of 240 frames ends the loop if the
        // hand never returns; back then stays -1 and the checks on back - hidden fail.
        for (int i = 0; i < 4 * 60 && back < 0.0f; ++i) {
            Frames(1);
            t += kDt;
            // The move is first seen at the end of a frame, so the hand left at that frame's
            // beginning, one kDt earlier.
            if (left < 0.0f && HandAt() != from->position()) left = t - kDt;
            // The trigger may already have been used up by the transition when it is looked at, so
            // being in "Hidden" counts as well.
            if (hidden < 0.0f && (animator->IsTriggerSet("Hide") || animator->IsInState("Hidden"))) {
                hidden = t;
                atHide = HandAt();
            }
            // The hand also stands on the start while it rests, so a return counts only after
            // hiding.
            if (hidden >= 0.0f && HandAt() == from->position()) back = t;
            EXPECT_LE(glm::distance(HandAt(), from->position()), 4.0f + 1e-4f) << "never past the end";
        }
        EXPECT_NEAR(left, 0.4f, 1.5f * kDt) << "rests 0.4 s on the start";
        EXPECT_NEAR(hidden - left, 0.78f, 1.5f * kDt) << "3.9 units at 5 a second before hiding";
        EXPECT_LT(glm::distance(atHide, to->position()), 0.1f);
        EXPECT_GT(glm::distance(atHide, to->position()), 0.0f) << "hides before it arrives";
        EXPECT_GT(back - hidden, 1.0f);
        EXPECT_LT(back - hidden, 1.0f + 2.0f * kDt);
        EXPECT_TRUE(animator->IsTriggerSet("Show") || animator->IsInState("Shown")) << "shown again on the start";
    }

    drag->StopDragging();
    EXPECT_FALSE(drag->handTransform->gameObject().activeSelf());
    EXPECT_FALSE(drag->isDragging());
    // Made active again so that the stillness check is not met merely because the object is
    // inactive.
    drag->handTransform->gameObject().SetActive(true);
    const Vector3 stopped = HandAt();
    Frames(120);
    EXPECT_EQ(HandAt(), stopped) << "a stopped hand no longer moves";
}
