/*
 * Checks on which frame a component's coroutine sequences and delayed calls resume. A test puts a
 * Sequencer on a scene object, calls Begin, starts a routine or a delayed call, then drives time
 * by hand with Step(kDt). The component writes the scene's frame count into its log, and the log
 * is compared with the expected frames. The scheduler's Pending() tells whether anything still
 * waits to resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

class Sequencer : public Component {
public:
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("step0@" + std::to_string(scene().frameCount()));
        co_await Wait(0.05);
        log.push_back("step1@" + std::to_string(scene().frameCount()));
        co_await NextFrame();
        log.push_back("step2@" + std::to_string(scene().frameCount()));
        // Inner starts in the frame that reaches this await, and this sequence goes on in the
        // frame where Inner ends: inner0 shares frame 4 with step2, and after-inner shares frame
        // 10 with inner1.
        co_await Inner();
        log.push_back("after-inner@" + std::to_string(scene().frameCount()));
    }
    Routine Inner() {
        log.push_back("inner0@" + std::to_string(scene().frameCount()));
        co_await Wait(0.1);
        log.push_back("inner1@" + std::to_string(scene().frameCount()));
    }
    Routine Instant() {
        log.push_back("instant");
        co_return;
    }
    // Nine separate waits make a small timing error add up: one frame too many in each would give
    // 36 frames instead of 27. The int behind strikes must stay alive until the last wait has
    // ended.
    Routine WindUp(int* strikes) {
        for (int i = 0; i < 9; ++i) co_await Wait(0.05);
        ++*strikes;
    }
    void Ping() { log.push_back("ping@" + std::to_string(scene().frameCount())); }
};
}  // namespace

TEST(Routine, FirstStepRunsInsideTheStartAndWaitsResumeOnTheirFrame) {
    Scene scene;
    auto* s = scene.CreateObject("s")->AddComponent<Sequencer>();
    scene.Begin();
    s->StartRoutine(s->Steps());
    ASSERT_EQ(s->log, std::vector<std::string>{"step0@0"});
    for (int i = 0; i < 12; ++i) scene.Step(kDt);
    // 0.05 s at 60 frames a second is exactly three frames; the nested wait of 0.1 s six more.
    EXPECT_EQ(s->log, (std::vector<std::string>{"step0@0", "step1@3", "step2@4", "inner0@4", "inner1@10", "after-inner@10"}));
    EXPECT_EQ(scene.scheduler().Pending(), 0u);
}

TEST(Routine, ASequenceThatNeverWaitsEndsInsideItsStartAndWaitsOfZeroTakeAFrame) {
    Scene scene;
    auto* s = scene.CreateObject("s")->AddComponent<Sequencer>();
    scene.Begin();
    s->StartRoutine(s->Instant());
    EXPECT_EQ(s->log, std::vector<std::string>{"instant"});
    EXPECT_EQ(scene.scheduler().Pending(), 0u);
    // A delay of zero does not run the call inside InvokeCall. It waits for the next Step, so the
    // entry carries frame 1.
    s->InvokeCall([s] { s->log.push_back("zero@" + std::to_string(s->scene().frameCount())); }, 0.0);
    scene.Step(kDt);
    EXPECT_EQ(s->log.back(), "zero@1");
}

TEST(Routine, NineWaitsOfFiftyMillisecondsTakeTwentySevenFrames) {
    Scene scene;
    auto* s = scene.CreateObject("s")->AddComponent<Sequencer>();
    scene.Begin();
    int strikes = 0;
    s->StartRoutine(s->WindUp(&strikes));
    for (int i = 0; i < 26; ++i) scene.Step(kDt);
    EXPECT_EQ(strikes, 0);
    scene.Step(kDt);
    EXPECT_EQ(strikes, 1);
}

TEST(Routine, DelayedCallsRunAtTheirTimeInStartOrder) {
    Scene scene;
    auto* s = scene.CreateObject("s")->AddComponent<Sequencer>();
    scene.Begin();
    s->Invoke(&Sequencer::Ping, 0.1);
    s->InvokeCall([s] { s->log.push_back("early"); }, 0.1);
    for (int i = 0; i < 5; ++i) scene.Step(kDt);
    EXPECT_TRUE(s->log.empty());
    scene.Step(kDt);
    EXPECT_EQ(s->log, (std::vector<std::string>{"ping@6", "early"}));
}

TEST(Routine, SequencesEndWithTheirOwnersObjectButNotWithItsDeactivation) {
    Scene scene;
    auto* s = scene.CreateObject("s")->AddComponent<Sequencer>();
    scene.Begin();
    s->StartRoutine(s->Steps());
    s->gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i) scene.Step(kDt);
    EXPECT_EQ(s->log.back(), "step1@3");
    // The sequence still has its next-frame wait and all of Inner ahead of it here, so a pending
    // count of 0 after one Step comes from the removal of the object, not from the sequence
    // running out.
    scene.Destroy(&s->gameObject());
    scene.Step(kDt);
    EXPECT_EQ(scene.scheduler().Pending(), 0u);
    for (int i = 0; i < 20; ++i) scene.Step(kDt);  // nothing left to resume a destroyed frame
}
