/*
 * Checks the order of phases within a frame and how fixed steps follow time. Component hooks,
 * routines, a physics stepper and the render callback write to one journal while Tick drives the
 * engine. Fixed steps are 0.02 s slices of scaled time, so the tests choose frame lengths and time
 * scales whose step counts are known.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {
namespace {

using Journal = std::vector<std::string>;

struct Stepper : FixedStepper {
    Journal* journal;
    void StepPhysics(double) override { journal->push_back("physics"); }
};

// Notes each phase of a frame, and runs one routine per kind of wait.
struct Phases : Component {
    Journal* journal = nullptr;
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }

    Routine AfterFixed() {
        // Each routine waits before it writes, so an entry appears only once the engine resumes it
        // in that phase.
        for (;;) {
            co_await WaitForFixedUpdate();
            journal->push_back("routine.fixed");
        }
    }
    Routine EveryFrame() {
        for (;;) {
            co_await WaitForNextFrame();
            journal->push_back("routine.frame");
        }
    }
    Routine EndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame();
            journal->push_back("routine.end");
        }
    }
};

TEST(FrameOrder, PhasesRunInOrder) {
    Engine engine;
    Journal journal;
    Stepper stepper;
    stepper.journal = &journal;
    engine.AddFixedStepper(&stepper);
    engine.SetRenderCallback([&] { journal.push_back("render"); });
    auto* p = engine.CreateLiveScene("s").CreateObject("o")->AddComponent<Phases>();
    // Has to be set before the first Tick, because the hooks write through this pointer.
    p->journal = &journal;
    engine.Tick(0.0);  // Start
    p->StartRoutine(p->AfterFixed());
    p->StartRoutine(p->EveryFrame());
    p->StartRoutine(p->EndOfFrame());
    journal.clear();

    // Exactly one fixed step long, so each fixed phase shows up once.
    engine.Tick(0.02);
    EXPECT_EQ(journal, (Journal{"FixedUpdate", "physics", "routine.fixed", "Update",
                                "routine.frame", "LateUpdate", "render", "routine.end"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    Engine engine;
    int steps = 0;
    struct Count : Component {
        int* steps;
        void FixedUpdate() override { ++*steps; }
    };
    engine.CreateLiveScene("s").CreateObject("o")->AddComponent<Count>()->steps = &steps;
    engine.RunFrames(60);  // one second
    EXPECT_EQ(steps, 50);
    Time::SetTimeScale(0.0f);
    engine.RunFrames(60);
    EXPECT_EQ(steps, 50);  // paused: no physics
    Time::SetTimeScale(0.5f);
    engine.RunFrames(60);
    // 60 frames at half speed add 0.5 s of scaled time, which is 25 steps on top of the 50.
    EXPECT_EQ(steps, 75);
    // Scaled time is 1 + 0 + 0.5 s, while unscaled time counts all three seconds.
    EXPECT_NEAR(engine.time().time, 1.5, 1e-9);
    EXPECT_NEAR(engine.time().unscaledTime, 3.0, 1e-9);
}

TEST(FrameOrder, DeltaTimeInsideFixedUpdateIsTheStep) {
    Engine engine;
    float seen = -1.0f;
    struct Probe : Component {
        float* seen;
        void FixedUpdate() override { *seen = Time::deltaTime(); }
    };
    engine.CreateLiveScene("s").CreateObject("o")->AddComponent<Probe>()->seen = &seen;
    // Two 0.02 s steps fit into this frame. Inside them deltaTime is the step, and afterwards it
    // is the frame's 0.05 again.
    engine.Tick(0.05);
    EXPECT_FLOAT_EQ(seen, 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

}  // namespace
}  // namespace skirmish::engine
