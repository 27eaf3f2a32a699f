#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kFrame = 0.1f;

// A soldier model's states: standing, walking, a half-second swing that returns to standing, and
// falling down for good.
AnimatorController SoldierController() {
    AnimatorController c;
    c.AddState("Walk").AddState("Idle").AddState("Attack", 0.5f, "Idle").AddState("Die");
    c.defaultState = "Idle";
    c.AddAnyStateTransition("Attack", "Attack")
        .AddAnyStateTransition("Die", "Die")
        .AddTransition("Idle", "Walk", "Walk")
        .AddTransition("Walk", "Idle", "Idle");
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = scene.CreateObject("Model");
        animator = model->AddComponent<Animator>();
        animator->controller = SoldierController();
        scene.Begin();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }

    Scene scene{"Animator", 1};
    Object* model = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndStaySetUntilTaken) {
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->SetTrigger("Walk");
    EXPECT_EQ(animator->currentState(), "Idle");  // taken in the animator's own update
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));

    // No transition takes "Walk" out of Walk: it waits, and fires once Idle is back.
    animator->SetTrigger("Walk");
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_TRUE(animator->IsTriggerSet("Walk"));
    animator->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");

    // A reset trigger is gone.
    animator->SetTrigger("Die");
    animator->ResetTrigger("Die");
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Walk");

    animator->SetTrigger("NoSuchTrigger");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(AnimatorTest, AOneShotStateReturnsAfterItsLengthAndRestartsWhenFiredAgain) {
    animator->SetTrigger("Attack");
    Frames(1);
    ASSERT_EQ(animator->currentState(), "Attack");
    Frames(3);
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-5f);

    animator->SetTrigger("Attack");  // the next blow restarts the swing
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    Frames(4);
    EXPECT_EQ(animator->currentState(), "Attack");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");

    // A state without a length stays.
    animator->SetTrigger("Die");
    Frames(30);
    EXPECT_EQ(animator->currentState(), "Die");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

// The scene design may hand an animator another controller while it plays: the current state is
// then the new controller's state of that name, wherever that one lists it.
TEST_F(AnimatorTest, ANewControllerIsReadForTheStateItIsIn) {
    animator->SetTrigger("Attack");
    Frames(3);
    ASSERT_EQ(animator->currentState(), "Attack");
    AnimatorController other;
    other.AddState("Attack", 1.0f, "Walk").AddState("Walk").AddState("Idle");
    animator->controller = other;
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-5f) << "the new controller's length";
    Frames(7);
    EXPECT_EQ(animator->currentState(), "Attack");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk") << "the new controller's next state";
    animator->controller = AnimatorController{};
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f) << "a controller without the state";
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(AnimatorTest, PlayEntersANamedStateAtOnce) {
    EXPECT_TRUE(animator->Play("Die"));
    EXPECT_EQ(animator->currentState(), "Die");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_EQ(animator->currentState(), "Die");

    EXPECT_TRUE(animator->Play("Attack"));
    Frames(6);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, AModelShownAgainStartsOverUnlessAStateIsPlayedForIt) {
    animator->SetTrigger("Die");
    Frames(1);
    ASSERT_EQ(animator->currentState(), "Die");

    // The fallen soldier is hidden for the next level and shown again: it stands.
    model->SetActive(false);
    Frames(3);
    model->SetActive(true);
    animator->SetTrigger("Walk");  // asked for as it is shown, and only heard from standing
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");

    animator->Play("Die");
    model->SetActive(false);
    Frames(2);
    model->SetActive(true);
    animator->Play("Walk");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");
}

TEST(ParticleEmitterTest, PlaysWhileActiveRepeatsWithItsSeedAndStartsAfresh) {
    auto run = [](std::uint64_t seed, int frames, std::vector<ParticleEmitter::Particle>* out) {
        Scene scene("Confetti", seed);
        Object* o = scene.CreateObject("Confetti");
        auto* emitter = o->AddComponent<ParticleEmitter>();
        emitter->rate = 30.0f;
        emitter->lifetime = 1.0f;
        emitter->maxParticles = 20;
        emitter->colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
        emitter->gravity = Vector3(0, -9.8f, 0);
        scene.Begin();
        for (int i = 0; i < frames; ++i) scene.Step(0.1f);
        *out = emitter->particles();

        o->SetActive(false);
        scene.Step(0.1f);
        scene.Step(0.1f);
        o->SetActive(true);
        scene.Step(0.1f);
        return emitter->particles().size();
    };
    std::vector<ParticleEmitter::Particle> a, b, c;
    const std::size_t afterComingBack = run(5, 10, &a);
    run(5, 10, &b);
    run(6, 10, &c);

    ASSERT_EQ(a.size(), 20u);  // 30 a second for a second, held to the cap
    ASSERT_EQ(b.size(), a.size());
    bool sameAsOtherSeed = c.size() == a.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
        EXPECT_LT(a[i].age, 1.0f);
        if (i < c.size() && a[i].position != c[i].position) sameAsOtherSeed = false;
    }
    EXPECT_FALSE(sameAsOtherSeed);
    EXPECT_EQ(afterComingBack, 3u);  // the old confetti is gone; a tenth of a second's worth is new
}

}  // namespace
