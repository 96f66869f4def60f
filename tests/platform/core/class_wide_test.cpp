/*
 * Checks which instance of a component class ClassWide publishes, and that the instance and the
 * class's shared values belong to one engine. The components claim their place in Awake, so adding
 * one to a live scene is already the claim, and the tests read the outcome right after. The typed
 * tests run the same steps under three policies; the later ones set two engines side by side,
 * first on one thread and then on two, and look for anything that crosses over.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish::engine {
namespace {

// A one-per-scene class of each policy; it claims in Awake, as the game's classes do.
template <InstancePolicy Policy>
struct ClassWidePolicyHolder : Component {
    // Every policy makes a separate class of this template, so the typed cases do not share a
    // published instance.
    static constexpr InstancePolicy instancePolicy = Policy;
    // Keeps the answer of Claim(), which is given during AddComponent(), before the test holds a
    // pointer to the component.
    bool claimed = false;
    void Awake() override { claimed = ClassWide<ClassWidePolicyHolder>::Claim(*this); }
};

// A class with class-wide values: a frame count and an event, bumped by every live copy.
struct ClassWideCounterValues {
    int frames = 0;
    Event<int> framed;
};
struct ClassWideCounter : Component {
    static constexpr InstancePolicy instancePolicy = InstancePolicy::FirstLiveWins;
    using Shared = ClassWide<ClassWideCounter, ClassWideCounterValues>;
    void Awake() override { Shared::Claim(*this); }
    // No engine is named here, so values() has to find the one whose frame is running, even when a
    // newer engine is the current one outside it. The count is raised first, so listeners get 1 on
    // the first frame.
    void Update() override { Shared::values().framed.Invoke(++Shared::values().frames); }
};

template <typename Holder>
Holder* MakeClassWideHolder(Scene& scene, const std::string& name) {
    return scene.CreateObject(name)->AddComponent<Holder>();
}

template <typename Policy>
class ClassWidePolicyTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.CreateLiveScene("match");
};

// Each case pairs a holder with what a second live instance should meet: whether its claim
// succeeds, and whether a warning is logged. Of the three, only this policy warns;
// PersistentHolder turns the second away in silence.
struct FirstLiveCase {
    using Holder = ClassWidePolicyHolder<InstancePolicy::FirstLiveWins>;
    static constexpr bool secondWins = false;
    static constexpr bool warns = true;
};
struct LastCreatedCase {
    using Holder = ClassWidePolicyHolder<InstancePolicy::LastCreatedWins>;
    static constexpr bool secondWins = true;
    static constexpr bool warns = false;
};
struct PersistentCase {
    using Holder = ClassWidePolicyHolder<InstancePolicy::PersistentHolder>;
    static constexpr bool secondWins = false;
    static constexpr bool warns = false;
};
using ClassWidePolicyCases = ::testing::Types<FirstLiveCase, LastCreatedCase, PersistentCase>;
TYPED_TEST_SUITE(ClassWidePolicyTest, ClassWidePolicyCases);

TYPED_TEST(ClassWidePolicyTest, ASecondLiveInstanceIsPublishedOnlyUnderLastCreatedWins) {
    using Holder = typename TypeParam::Holder;
    LogCapture log;
    Holder* first = MakeClassWideHolder<Holder>(this->scene, "First");
    Holder* second = MakeClassWideHolder<Holder>(this->scene, "Second");

    EXPECT_TRUE(first->claimed);
    EXPECT_EQ(second->claimed, TypeParam::secondWins);
    EXPECT_EQ(ClassWide<Holder>::instance().get(), TypeParam::secondWins ? second : first);
    EXPECT_EQ(log.Count("second live instance"), TypeParam::warns ? 1u : 0u);
    // Claiming again is how a re-awoken instance keeps its place: true, and never a warning.
    EXPECT_TRUE(ClassWide<Holder>::Claim(TypeParam::secondWins ? *second : *first));
    EXPECT_EQ(log.Count("second live instance"), TypeParam::warns ? 1u : 0u);
}

TYPED_TEST(ClassWidePolicyTest, ADestroyedInstanceCountsAsNone) {
    using Holder = typename TypeParam::Holder;
    Holder* first = MakeClassWideHolder<Holder>(this->scene, "First");
    this->engine.Destroy(&first->gameObject());
    this->engine.Tick();
    EXPECT_FALSE(ClassWide<Holder>::instance());

    // The slot is empty by now, so even the policies that refuse a second live instance accept
    // this one, and without a warning.
    LogCapture log;
    Holder* next = MakeClassWideHolder<Holder>(this->scene, "Next");
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(ClassWide<Holder>::instance().get(), next);
    EXPECT_FALSE(log.Contains("second live instance"));
}

TEST(ClassWideWarning, NamesTheClassAndBothObjects) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("arena");
    MakeClassWideHolder<ClassWideCounter>(scene, "Hub");
    // Capturing starts after the first instance is in place, so the single line expected belongs
    // to the second.
    LogCapture log;
    MakeClassWideHolder<ClassWideCounter>(scene, "Hub (copy)");
    ASSERT_EQ(log.lines().size(), 1u);
    const LogLine& line = log.lines().front();
    EXPECT_EQ(line.level, LogLevel::Warning);
    // rfind() from position 0 can only match at the very start, so this checks that the message
    // begins with the class name.
    EXPECT_EQ(line.message.rfind("ClassWideCounter: ", 0), 0u) << line.message;
    EXPECT_NE(line.message.find("'Hub (copy)' (scene 'arena') is not published"), std::string::npos)
        << line.message;
    EXPECT_NE(line.message.find("stays 'Hub' (scene 'arena')"), std::string::npos) << line.message;
}

// Two matches in one thread: the newer engine is current, yet the older one's frames and teardown
// reach its own class-wide values, and neither sees the other's instance or listeners.
TEST(ClassWideEngines, TwoEnginesOnOneThreadShareNothing) {
    Engine older;
    ClassWideCounter* olderCounter =
        MakeClassWideHolder<ClassWideCounter>(older.CreateLiveScene("older"), "Counter");
    int olderHeard = 0;
    // The older engine is still the current one here, so the listener joins its event. The
    // Subscription is kept in a variable for the whole test so that the listener stays on.
    Subscription olderListener =
        ClassWideCounter::Shared::values().framed.Subscribe([&olderHeard](int) { ++olderHeard; });
    {
        Engine newer;
        ASSERT_EQ(&Engine::Current(), &newer);
        EXPECT_FALSE(ClassWideCounter::Shared::instance());
        ClassWideCounter* newerCounter =
            MakeClassWideHolder<ClassWideCounter>(newer.CreateLiveScene("newer"), "Counter");
        EXPECT_EQ(ClassWideCounter::Shared::instance().get(), newerCounter);

        // Run while the newer engine is current: if Update used that one's values, the newer count
        // would be 5 and the listener would have heard nothing.
        older.RunFrames(3);
        newer.RunFrames(2);
        EXPECT_EQ(ClassWideCounter::Shared::values().frames, 2);
        EXPECT_EQ(ClassWideCounter::Shared::values(older).frames, 3);
        EXPECT_EQ(olderHeard, 3);
    }
    // With the newer engine destroyed the older is current again, and its instance and count are
    // as they were.
    EXPECT_EQ(&Engine::Current(), &older);
    EXPECT_EQ(ClassWideCounter::Shared::instance().get(), olderCounter);
    EXPECT_EQ(ClassWideCounter::Shared::values().frames, 3);
}

// Engines on two threads each see only their own: a thread starts without a current engine, and
// the frames run on one thread never reach the other's values.
TEST(ClassWideEngines, EnginesOnTwoThreadsShareNothing) {
    struct ThreadResult {
        // The defaults are failing answers, so a thread that did not fill in its result cannot
        // pass.
        bool startedWithoutEngine = false;
        bool ownInstance = false;
        int frames = -1;
    };
    const auto run = [](int frames, ThreadResult& result) {
        result.startedWithoutEngine = Engine::CurrentOrNull() == nullptr;
        Engine engine;
        ClassWideCounter* counter =
            MakeClassWideHolder<ClassWideCounter>(engine.CreateLiveScene("match"), "Counter");
        engine.RunFrames(frames);
        result.ownInstance = ClassWideCounter::Shared::instance().get() == counter;
        result.frames = ClassWideCounter::Shared::values().frames;
    };
    // Made before the threads start: a current engine shared by the whole process would show up in
    // them as a non-null CurrentOrNull().
    Engine mainEngine;
    ThreadResult a;
    ThreadResult b;
    std::thread first(run, 200, std::ref(a));
    std::thread second(run, 300, std::ref(b));
    // Both threads write into a and b through references, so the results may be read only after
    // the joins.
    first.join();
    second.join();

    EXPECT_TRUE(a.startedWithoutEngine);
    EXPECT_TRUE(b.startedWithoutEngine);
    EXPECT_TRUE(a.ownInstance);
    EXPECT_TRUE(b.ownInstance);
    EXPECT_EQ(a.frames, 200);
    EXPECT_EQ(b.frames, 300);
    EXPECT_EQ(&Engine::Current(), &mainEngine);
    // The main engine never had a counter, so an instance or a count other than 0 could only have
    // come from one of the threads.
    EXPECT_FALSE(ClassWideCounter::Shared::instance());
    EXPECT_EQ(ClassWideCounter::Shared::values().frames, 0);
}

}  // namespace
}  // namespace skirmish::engine
