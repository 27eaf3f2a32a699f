/*
 * Checks that a scrolling component slides one material's texture offset at a set speed, in either
 * direction, and keeps it within [0, 1). Build makes the object and begins the scene; Play then
 * steps it frame by frame and gathers in a Run what the tests compare with the wraps expected from
 * speed and time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/MeshRenderer.h"
#include "presentation/ScrollMaterialOffset.h"
#include "support/GameFixture.h"

namespace {

// A piece of scenery with two materials, the second of which flows.
class ScrollMaterialOffsetTest : public GameFixture {
protected:
    void Build(float speed) {
        Object* o = scene->CreateObject("Stream");
        renderer = o->AddComponent<MeshRenderer>();
        renderer->materials = {Material{}, Material{}};
        // Starts away from the origin, since from zero the check after Build would pass without
        // any reset.
        renderer->materials[1].textureOffset = Vector2(0.7f, 0.3f);
        scroll = o->AddComponent<ScrollMaterialOffset>();
        scroll->scrollSpeed = speed;
        scroll->targetMaterialNumber = 1;
        scene->Begin();
    }
    // Steps `seconds` at 60 frames a second and counts the times the offset jumps back.
    struct Run {
        int wraps = 0;
        float lowest = 1.0f;
        float highest = 0.0f;
        float beforeFirstWrap = -1.0f;
        bool followed = true;
    };
    Run Play(double seconds) {
        Run run;
        float previous = scroll->offset();
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Frames(1);
            const float now = scroll->offset();
            // An ordinary frame moves the offset by |speed| / 60, about 0.008 at half speed, while
            // a wrap changes it by almost 1, so this threshold separates them in both directions.
            if (std::abs(now - previous) > 0.5f) {
                if (run.wraps == 0) run.beforeFirstWrap = previous;
                ++run.wraps;
            }
            run.lowest = std::min(run.lowest, now);
            run.highest = std::max(run.highest, now);
            run.followed = run.followed && renderer->materials[1].textureOffset == Vector2(now, 0.0f);
            previous = now;
        }
        return run;
    }

    MeshRenderer* renderer = nullptr;
    ScrollMaterialOffset* scroll = nullptr;
};

TEST_F(ScrollMaterialOffsetTest, AtHalfSpeedTheTextureWrapsOnceEveryTwoSeconds) {
    Build(0.5f);
    // The start puts the flowing texture at its origin; the other material is left alone.
    EXPECT_EQ(renderer->materials[1].textureOffset, Vector2(0.0f, 0.0f));
    const Run run = Play(6.05);
    EXPECT_EQ(run.wraps, 3);
    EXPECT_NEAR(run.beforeFirstWrap, 0.99f, 0.01f);
    EXPECT_GE(run.lowest, 0.0f);
    EXPECT_LT(run.highest, 1.0f);
    EXPECT_TRUE(run.followed);
    EXPECT_EQ(renderer->materials[0].textureOffset, Vector2(0.0f));
}

TEST_F(ScrollMaterialOffsetTest, FlowingBackwardsWrapsAsOftenAndStaysWithinOneTextureWidth) {
    Build(-0.5f);
    const Run run = Play(60.0);
    // Going down from 0, the first frame already lands near 0.99 and counts as a wrap; the others
    // follow every 120 frames, 30 in 3600.
    EXPECT_EQ(run.wraps, 30);
    EXPECT_GE(run.lowest, 0.0f);
    EXPECT_LT(run.highest, 1.0f);
    EXPECT_TRUE(run.followed);
}

TEST_F(ScrollMaterialOffsetTest, ASpeedSetLaterTakesOverAndAMissingMaterialIsLeftAlone) {
    Build(0.5f);
    scroll->SetScrollSpeed(0.0f);
    const Run still = Play(1.0);
    EXPECT_EQ(still.wraps, 0);
    EXPECT_EQ(scroll->offset(), 0.0f);
    // Index 5 lies past the two materials: the offset must still advance, and no material may be
    // added to fit it.
    scroll->targetMaterialNumber = 5;
    scroll->SetScrollSpeed(1.0f);
    Frames(10);
    EXPECT_GT(scroll->offset(), 0.0f);
    EXPECT_EQ(renderer->materials.size(), 2u);
}

}  // namespace
