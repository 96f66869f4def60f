/*
 * Checks when the engine calls a component's hooks: their order within a frame, how they follow
 * the active state of the object tree, and what happens when one throws. The fixture's tests
 * attach a Recorder, change the object or drive frames, and then read the calls back from the
 * shared journal. The facility tests watch destructors instead, which run when the engine leaves
 * an inner block.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "recorder.h"

namespace skirmish::engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Scene& scene = engine.CreateLiveScene("test");
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* o = scene.CreateObject("o");
    Recorder* a = o->AddComponent<Recorder>(journal, "a");
    // On an active object AddComponent runs Awake and OnEnable before it returns. Setting the flag
    // afterwards is still in time, since it only affects the frame hooks of the coming Tick.
    a->recordFrames = true;
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    engine.Tick(0.02);  // exactly one physics step
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* o = scene.CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Recorder>(journal, "a");
    engine.RunFrames(3);
    EXPECT_TRUE(journal.empty());

    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
    journal.clear();
    engine.Tick();
    // No Update or LateUpdate is listed because recordFrames was left false.
    EXPECT_EQ(journal, (Journal{"a.Start"}));  // once, however often it was enabled
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>(journal, "c");
    journal.clear();

    parent->SetActive(false);
    // The child's own flag stays true; only the state combined with its parents changes, and that
    // is the one OnDisable and OnEnable follow.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));

    // Re-parenting under an active object brings it back.
    GameObject* other = scene.CreateObject("other");
    child->transform().SetParent(&other->transform());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    GameObject* o = scene.CreateObject("o");
    o->SetActive(false);
    Recorder* a = o->AddComponent<Recorder>(journal, "a");
    a->recordFrames = true;
    a->SetEnabled(false);
    o->SetActive(true);
    engine.Tick();
    // Start is missing too: it waits until the component is first enabled, as the second list
    // shows.
    EXPECT_EQ(journal, (Journal{"a.Awake"}));

    journal.clear();
    a->SetEnabled(true);
    engine.Tick(0.02);
    EXPECT_EQ(journal,
              (Journal{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsRunInCreationOrder) {
    for (const char* name : {"x", "y", "z"}) {
        scene.CreateObject(name)->AddComponent<Recorder>(journal, name)->recordFrames = true;
    }
    journal.clear();
    engine.Tick(0.0);  // no physics step this frame
    // Each phase runs over all three objects before the next begins, so x.Update comes after
    // z.Start.
    EXPECT_EQ(journal, (Journal{"x.Start", "y.Start", "z.Start", "x.Update", "y.Update", "z.Update",
                                "x.LateUpdate", "y.LateUpdate", "z.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateWakesAfterTheWholeTreeIsBuilt) {
    // A component that looks for a sibling added after it must find it in Awake.
    struct Seeker : Component {
        bool foundInAwake = false;
        void Awake() override { foundInAwake = gameObject().GetComponent<Recorder>() != nullptr; }
    };
    Seeker* seeker = nullptr;
    ObjectTemplate recipe{"soldier", [&](GameObject& root) {
                              // Seeker goes in first on purpose. If hooks were not held back while
                              // the recipe runs, its Awake would run inside this call, before the
                              // Recorder exists, and foundInAwake would stay false.
                              seeker = root.AddComponent<Seeker>();
                              root.AddComponent<Recorder>(journal, "r");
                              GameObject* hidden =
                                  root.engine().CreateObject("hidden", &root.transform());
                              hidden->SetActive(false);
                              hidden->AddComponent<Recorder>(journal, "hidden");
                              EXPECT_TRUE(journal.empty());
                          }};
    GameObject* made = engine.Instantiate(recipe, {1, 2, 3}, EulerToQuat({0, 90, 0}));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(seeker->foundInAwake);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));  // the inactive child stays asleep
    EXPECT_EQ(made->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(made->transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(LifecycleTest, HookThatDeactivatesItsObjectStopsTheRest) {
    struct Deactivator : Component {
        void OnEnable() override { gameObject().SetActive(false); }
    };
    GameObject* o = scene.CreateObject("o");
    o->SetActive(false);
    // Added first so that its OnEnable switches the object off before the Recorder's turn. Both
    // are added while the object is inactive, which delays their hooks until SetActive(true).
    o->AddComponent<Deactivator>();
    o->AddComponent<Recorder>(journal, "late");
    o->SetActive(true);
    EXPECT_FALSE(o->activeInHierarchy());
    // The later component never saw an OnEnable without its OnDisable.
    int enables = 0, disables = 0;
    for (const auto& line : journal) {
        enables += line == "late.OnEnable";
        disables += line == "late.OnDisable";
    }
    // Equal counts accept either outcome, no calls at all or a matched pair, but not an OnEnable
    // left open.
    EXPECT_EQ(enables, disables);
}

}  // namespace
}  // namespace skirmish::engine

namespace skirmish::engine {
namespace {

TEST(EngineFacility, MadeOnceOnFirstUseAndOutlivesTheScenes) {
    struct World {
        explicit World(Engine&) {}
        // Writes through the pointer unchecked, so the test must set it before the engine goes.
        // The flag it points to is declared outside the engine's block and still exists at
        // teardown.
        ~World() { *destroyed = true; }
        bool* destroyed = nullptr;
        int uses = 0;
    };
    struct User : Component {
        void OnDisable() override { ++engine().Facility<World>().uses; }  // during teardown
    };
    bool destroyed = false;
    {
        Engine engine;
        // FindFacility only looks and gives null before the first use, while Facility creates the
        // object. After that both must give the same address.
        EXPECT_EQ(engine.FindFacility<World>(), nullptr);
        engine.Facility<World>().destroyed = &destroyed;
        EXPECT_EQ(&engine.Facility<World>(), engine.FindFacility<World>());
        engine.CreateLiveScene("s").CreateObject("o")->AddComponent<User>();
    }
    EXPECT_TRUE(destroyed);
}

// Journal of facility teardown, for the test below.
std::vector<std::string>* g_facilityGone = nullptr;

TEST(EngineFacility, OneMadeByAnotherGoesFirstAndEachStillReachesTheOlder) {
    struct Clock {
        explicit Clock(Engine&) {}
        ~Clock() { g_facilityGone->push_back("clock"); }
    };
    struct Audio {
        // Clock is made while this constructor is still running, so Clock is finished first
        // although Audio was asked for first.
        explicit Audio(Engine& engine) : engine(engine) { engine.Facility<Clock>(); }
        ~Audio() {
            g_facilityGone->push_back(engine.FindFacility<Audio>() ? "audio (still listed)"
                                                                   : "audio");
        }
        Engine& engine;
    };
    struct Input {
        explicit Input(Engine& engine) : engine(engine) {}
        ~Input() {
            g_facilityGone->push_back(engine.FindFacility<Audio>() ? "input, audio there"
                                                                   : "input, audio gone");
        }
        Engine& engine;
    };
    std::vector<std::string> gone;
    g_facilityGone = &gone;
    {
        Engine engine;
        Audio& audio = engine.Facility<Audio>();
        EXPECT_EQ(&audio, engine.FindFacility<Audio>());
        EXPECT_NE(engine.FindFacility<Clock>(), nullptr);
        engine.Facility<Input>();
    }
    g_facilityGone = nullptr;
    // Input, asked for last, goes first and still finds Audio. Clock follows, then Audio: newest
    // request first, not last finished first, which would put Audio ahead of Clock. The plain
    // "audio" shows that a facility is no longer listed while its own destructor runs.
    EXPECT_EQ(gone, (std::vector<std::string>{"input, audio there", "clock", "audio"}));
}

}  // namespace
}  // namespace skirmish::engine

namespace skirmish::engine {
namespace {

TEST(HookFailure, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Broken : Component {
        void Awake() override { throw std::runtime_error("no asset"); }
        void Update() override { throw std::runtime_error("bad state"); }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    LogCapture log;
    Engine engine;
    Scene& scene = engine.CreateLiveScene("s");
    // Created before the counter, so each frame reaches the throwing Update first and the counter
    // shows that the frame went on past it.
    GameObject* broken = scene.CreateObject("broken");
    Broken* b = broken->AddComponent<Broken>();
    Counter* counter = scene.CreateObject("counter")->AddComponent<Counter>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'broken' Awake threw: no asset"));
    EXPECT_TRUE(b->isActiveAndEnabled());  // its life cycle went on past the failed hook
    engine.RunFrames(2);
    EXPECT_EQ(counter->updates, 2);
    // Two frames give two warnings: a hook that threw is called again in the next frame.
    EXPECT_EQ(log.Count("'broken' Update threw: bad state"), 2u);
}

}  // namespace
}  // namespace skirmish::engine
