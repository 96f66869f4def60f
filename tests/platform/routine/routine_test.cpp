/*
 * Checks when routines run, wait, nest and end as the engine advances frame by frame. The fixture
 * puts one Host component on an object in a live scene, and the Host's routines append to its
 * journal as they pass each step. A test starts a routine, runs a number of frames and compares
 * the journal with what should have happened by then. Guard objects held as locals in some
 * routines show whether a stopped routine's frame was really destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {
namespace {

using Journal = std::vector<std::string>;

// Counts live instances so a test can see that a stopped routine freed its locals.
struct Guard {
    // Shared by the whole test program, so SetUp resets it before each test.
    static inline int alive = 0;
    Guard() { ++alive; }
    ~Guard() { --alive; }
};

struct Host : Component {
    Journal journal;
    // Assigned by the test from StartRoutine's result, so it is not yet set while a routine runs
    // its first steps inside that call.
    RoutineHandle self;

    Routine Steps() {
        journal.push_back("first");
        co_await WaitForSeconds(1.0f);
        journal.push_back("after 1s");
        co_await WaitForSecondsRealtime(1.0f);
        journal.push_back("after 1s real");
    }
    Routine Scaled(float s) {
        co_await WaitForSeconds(s);
        journal.push_back("scaled");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime(s);
        journal.push_back("real");
    }
    Routine Guarded() {
        Guard guard;
        journal.push_back("holding");
        co_await WaitForSeconds(10.0f);
        journal.push_back("never");
    }
    Routine StopsItself() {
        Guard guard;
        // Needed before self is used: the code up to the first wait runs inside StartRoutine,
        // before the caller can store the returned handle.
        co_await WaitForNextFrame();
        journal.push_back("before stop");
        StopRoutine(self);
        journal.push_back("runs to its next wait");
        co_await WaitForNextFrame();
        journal.push_back("never");
    }
    Routine Child(int n) {
        Guard guard;
        for (int i = 0; i < n; ++i) {
            co_await WaitForNextFrame();
        }
        journal.push_back("child done");
    }
    Routine Parent() {
        journal.push_back("parent start");
        co_await Child(2);
        journal.push_back("parent resumed");
    }
    Routine Until(bool* flag) {
        // The lambda copies the pointer, not the flag, so the test can change the answer between
        // frames. The flag must outlive the wait.
        co_await WaitUntil([flag] { return *flag; });
        journal.push_back("condition met");
    }
    Routine Throws() {
        co_await WaitForNextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Guard::alive = 0;
        object = scene.CreateObject("host");
        host = object->AddComponent<Host>();
    }
    // Must stay above scene, because members are initialized in order of declaration and scene is
    // obtained from the engine.
    Engine engine;
    Scene& scene = engine.CreateLiveScene("test");
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepsRunInsideTheCaller) {
    RoutineHandle h = host->StartRoutine(host->Steps());
    EXPECT_EQ(host->journal, (Journal{"first"}));
    EXPECT_TRUE(h.running());
    engine.RunFrames(59);
    EXPECT_EQ(host->journal.size(), 1u);
    engine.RunFrames(1);  // summed 1/60 steps fall just short of 1.0 without a tolerance
    EXPECT_EQ(host->journal.back(), "after 1s");
    engine.RunFrames(60);
    EXPECT_EQ(host->journal.back(), "after 1s real");
    EXPECT_FALSE(h.running());
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsGoOn) {
    host->StartRoutine(host->Scaled(0.5f));
    host->StartRoutine(host->Real(0.5f));
    // Set after both waits began, so the scaled wait must follow the current scale. In 60 frames
    // of 1/60 s the real wait gets its half second while the scaled one gains nothing, and 30 more
    // frames at scale 1 then finish it.
    Time::SetTimeScale(0.0f);
    engine.RunFrames(60);
    EXPECT_EQ(host->journal, (Journal{"real"}));
    Time::SetTimeScale(1.0f);
    engine.RunFrames(30);
    EXPECT_EQ(host->journal, (Journal{"real", "scaled"}));
}

TEST_F(RoutineTest, StopMidWaitRunsDestructors) {
    RoutineHandle h = host->StartRoutine(host->Guarded());
    EXPECT_EQ(Guard::alive, 1);
    host->StopRoutine(h);
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_FALSE(h.running());
    // Runs past the 10 second wait, so a routine that was still scheduled would have written
    // "never" by now.
    engine.RunRealSeconds(11.0);
    EXPECT_EQ(host->journal, (Journal{"holding"}));
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesButDisablingDoesNot) {
    RoutineHandle kept = host->StartRoutine(host->Guarded());
    host->SetEnabled(false);
    EXPECT_TRUE(kept.running());
    object->SetActive(false);
    EXPECT_FALSE(kept.running());
    EXPECT_EQ(Guard::alive, 0);

    object->SetActive(true);
    host->SetEnabled(true);
    RoutineHandle second = host->StartRoutine(host->Guarded());
    engine.Destroy(object);
    // The checks wait for one tick, giving the destruction a frame to take effect.
    engine.Tick();
    EXPECT_FALSE(second.running());
    EXPECT_EQ(Guard::alive, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
    LogCapture log;
    object->SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Guarded());
    EXPECT_FALSE(h.running());
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'host' is inactive"));
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    host->self = host->StartRoutine(host->StopsItself());
    engine.Tick();
    EXPECT_EQ(host->journal, (Journal{"before stop", "runs to its next wait"}));
    EXPECT_FALSE(host->self.running());
    EXPECT_EQ(Guard::alive, 0);  // destroyed once its resume returned
    engine.RunFrames(3);
    EXPECT_EQ(host->journal.size(), 2u);
}

TEST_F(RoutineTest, NestedRoutineResumesItsCaller) {
    host->StartRoutine(host->Parent());
    // Child(2) began its first wait inside StartRoutine. The first frame ends that wait and starts
    // the second; the next frame finishes the child and resumes the parent without a further frame
    // between them.
    engine.RunFrames(1);
    EXPECT_EQ(host->journal, (Journal{"parent start"}));
    engine.RunFrames(1);
    EXPECT_EQ(host->journal, (Journal{"parent start", "child done", "parent resumed"}));
    EXPECT_EQ(Guard::alive, 0);

    // Stopping while the child waits frees both frames.
    host->journal.clear();
    host->StopAllRoutines();
    RoutineHandle h = host->StartRoutine(host->Parent());
    // Parent holds no Guard, so the one counted here belongs to the waiting child.
    EXPECT_EQ(Guard::alive, 1);
    host->StopAllRoutines();
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, WaitUntilIsTestedEveryFrameFromTheNextOn) {
    bool flag = true;
    host->StartRoutine(host->Until(&flag));
    EXPECT_TRUE(host->journal.empty());  // never in the frame it started
    // Cleared before any frame runs, so a condition that was true only at the start must not
    // count.
    flag = false;
    engine.RunFrames(5);
    EXPECT_TRUE(host->journal.empty());
    flag = true;
    engine.Tick();
    EXPECT_EQ(host->journal, (Journal{"condition met"}));
}

TEST_F(RoutineTest, ExceptionStopsTheRoutineWithAWarning) {
    LogCapture log;
    RoutineHandle h = host->StartRoutine(host->Throws());
    // The throw happens in the first of these frames and must not escape from RunFrames, so the
    // engine can go on to the second.
    engine.RunFrames(2);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "boom"));
}

}  // namespace
}  // namespace skirmish::engine
