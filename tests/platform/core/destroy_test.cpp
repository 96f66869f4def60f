/*
 * Checks when objects, components and engines go away and which hooks run on the way. Most tests
 * share one engine with a live scene: they mark something with Destroy, run Tick to reach the
 * end-of-frame removal, and then look at Ref values, searches and the hook calls that Recorder
 * components write to a journal. Destroy without a delay hides its target from searches at once,
 * but the hooks and the emptying of references wait for the Tick. EngineChain instead follows
 * which engine is current as several are deleted in different orders.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "recorder.h"

namespace skirmish::engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    // Initialised from engine, so it has to stay declared below it.
    Scene& scene = engine.CreateLiveScene("test");
};

TEST_F(DestroyTest, HappensAtEndOfFrameChildrenFirstThenReferencesReadEmpty) {
    GameObject* parent = scene.CreateObject("parent");
    parent->AddComponent<Recorder>(journal, "p");
    GameObject* child = scene.CreateObject("child", &parent->transform());
    Recorder* c = child->AddComponent<Recorder>(journal, "c");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(c);
    engine.Tick();
    // Drops the entries from start-up, so that the later comparison sees teardown alone.
    journal.clear();

    engine.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there for the rest of this frame
    EXPECT_TRUE(parent->destroyed());
    EXPECT_TRUE(journal.empty());

    engine.Tick();
    // Only the parent was marked; the child goes with it and finishes both of its hooks before the
    // parent's begin.
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(DestroyTest, DelayedDestroyWaitsScaledTime) {
    GameObject* o = scene.CreateObject("o");
    Ref<GameObject> ref(o);
    // At 1/60 s a frame, the delay is used up on the 30th unpaused frame: 29 before the pause and
    // one after it.
    engine.Destroy(o, 0.5f);
    engine.RunFrames(29);  // 29/60 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    engine.RunFrames(120);  // paused: the delay does not run down
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.0f);
    engine.RunFrames(1);  // 30/60 s: summed frame times land just below 0.5 without tolerance
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyedObjectIsNoLongerUpdatedOrFound) {
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject* o = scene.CreateObject("o");
    o->SetTag("Enemy");
    Counter* counter = o->AddComponent<Counter>();
    engine.Tick();
    ASSERT_EQ(counter->updates, 1);
    engine.Destroy(o);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Counter>(), nullptr);
    engine.Tick();
    // Passing true also returns inactive components, so an empty result means the component is
    // gone and not merely switched off.
    EXPECT_TRUE(engine.FindObjectsOfType<Counter>(true).empty());
}

TEST_F(DestroyTest, ComponentAloneCanBeDestroyed) {
    GameObject* o = scene.CreateObject("o");
    Recorder* r = o->AddComponent<Recorder>(journal, "r");
    Ref<Recorder> ref(r);
    engine.Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    // The owner stays alive when just one of its components is destroyed.
    EXPECT_TRUE(Ref<GameObject>(o));
}

TEST_F(DestroyTest, OnDestroyMayDestroyOthers) {
    struct Chain : Component {
        // A Ref reads empty once its target is gone, so OnDestroy can test it before use.
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next)
                engine().Destroy(next.get());
        }
    };
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> bRef(b);
    engine.Destroy(a);
    // One Tick has to finish both: the hook of a marks b while the removal is already under way.
    engine.Tick();
    EXPECT_FALSE(bRef);  // in the same end-of-frame step
}

TEST_F(DestroyTest, HooksOfADyingObjectCannotAddComponentsButItsChildrenGoWithIt) {
    // Enough additions to move the component list in memory, were they allowed.
    struct Grower : Component {
        std::vector<Component*> added;
        Ref<GameObject> madeChild;
        void OnDisable() override {
            for (int i = 0; i < 32; ++i) {
                added.push_back(gameObject().AddComponent<Grower>());
            }
        }
        void OnDestroy() override {
            // Unlike AddComponent, creating a child under a dying object is allowed, but the child
            // does not outlive the parent.
            madeChild = engine().CreateObject("late child", &transform());
        }
    };
    LogCapture log;
    GameObject* o = scene.CreateObject("o");
    Grower* grower = o->AddComponent<Grower>();
    o->AddComponent<Recorder>(journal, "after");
    std::vector<Component*> added;
    Ref<GameObject> child;
    // Copies Grower's results into locals of the test during teardown, because Grower's own fields
    // are freed with the object. It is added after Grower and relies on Grower's OnDisable having
    // run before its own OnDestroy; otherwise the copied list would be empty.
    struct Watcher : Component {
        Grower* grower = nullptr;
        std::vector<Component*>* added = nullptr;
        Ref<GameObject>* child = nullptr;
        void OnDestroy() override {
            *added = grower->added;
            *child = grower->madeChild;
        }
    };
    Watcher* watcher = o->AddComponent<Watcher>();
    watcher->grower = grower;
    watcher->added = &added;
    watcher->child = &child;
    engine.Tick();
    journal.clear();

    engine.Destroy(o);
    engine.Tick();
    // Each of the 32 refused calls returned null, and the size shows that the loop ran to its end.
    ASSERT_EQ(added.size(), 32u);
    for (Component* c : added) {
        EXPECT_EQ(c, nullptr);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'o' is being destroyed; AddComponent refused"));
    // This Recorder sits behind Grower in the component list, so getting each hook exactly once
    // shows that the refused additions did not disturb the walk through the list.
    EXPECT_EQ(journal, (Journal{"after.OnDisable", "after.OnDestroy"}));
    EXPECT_FALSE(child);  // made by OnDestroy, gone with its parent
    EXPECT_EQ(scene.Find("late child"), nullptr);
}

TEST_F(DestroyTest, AnObjectDueForDestructionTakesNoNewComponents) {
    LogCapture log;
    GameObject* o = scene.CreateObject("o");
    engine.Destroy(o);
    // The refusal starts with the mark itself, before any end-of-frame step has run.
    EXPECT_EQ(o->AddComponent<Recorder>(journal, "late"), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'o' is being destroyed"));
    engine.Tick();
}

TEST(EngineChain, AnEngineDestroyedOutOfOrderLeavesTheNewestLivingOneCurrent) {
    // The chain is compared with whatever was current at the start, which may be null.
    Engine* before = Engine::CurrentOrNull();
    {
        auto a = std::make_unique<Engine>();
        auto b = std::make_unique<Engine>();
        // Besides leaving b current, this must take a out of the chain, or deleting b would fall
        // back to a freed engine.
        a.reset();  // the older one goes first
        EXPECT_EQ(Engine::CurrentOrNull(), b.get());
        b.reset();
        EXPECT_EQ(Engine::CurrentOrNull(), before);
    }
    {
        auto a = std::make_unique<Engine>();
        auto b = std::make_unique<Engine>();
        auto c = std::make_unique<Engine>();
        b.reset();  // from the middle
        EXPECT_EQ(Engine::CurrentOrNull(), c.get());
        // With b already gone from the middle, c has to fall back past it to a.
        c.reset();
        EXPECT_EQ(Engine::CurrentOrNull(), a.get());
        a.reset();
        EXPECT_EQ(Engine::CurrentOrNull(), before);
    }
}

TEST_F(DestroyTest, EngineTeardownDisablesEverything) {
    auto local = std::make_unique<Engine>();
    Journal j;
    local->CreateLiveScene("s").CreateObject("o")->AddComponent<Recorder>(j, "o");
    // The list j is declared after local and would die first, so the engine is deleted by hand
    // while its hooks can still write there. No Tick ran, so Awake and OnEnable did not need a
    // frame.
    local.reset();
    EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnDestroy"}));
}

}  // namespace
}  // namespace skirmish::engine
