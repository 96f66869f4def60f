#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace skirmish::engine {
namespace {

using Journal = std::vector<std::string>;

struct Base : Component {};
struct Derived : Base {};
struct Unrelated : Component {};
// An interface that does not come first in its component's bases, so the component and the
// interface sit at different addresses.
struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
struct Marked : Unrelated, Marker {};

class ComponentLookupTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.CreateLiveScene("test");
};

TEST_F(ComponentLookupTest, FindObjectsOfTypeKeepsCreationOrderAsComponentsComeAndGo) {
    Base* first = scene.CreateObject("a")->AddComponent<Base>();
    scene.CreateObject("b")->AddComponent<Unrelated>();
    Derived* second = scene.CreateObject("c")->AddComponent<Derived>();
    EXPECT_EQ(engine.FindObjectsOfType<Base>(), (std::vector<Base*>{first, second}));

    // Made after the type's first search: still found, in creation order.
    GameObject* hidden = scene.CreateObject("d");
    hidden->SetActive(false);
    Base* inactive = hidden->AddComponent<Base>();
    Derived* third = scene.CreateObject("e")->AddComponent<Derived>();
    EXPECT_EQ(engine.FindObjectsOfType<Base>(), (std::vector<Base*>{first, second, third}));
    EXPECT_EQ(engine.FindObjectsOfType<Base>(true),
              (std::vector<Base*>{first, second, inactive, third}));
    EXPECT_EQ(engine.FindObjectsOfType<Derived>(), (std::vector<Derived*>{second, third}));

    // Gone as soon as it is destroyed, and still gone once it is freed; others stay in order.
    engine.Destroy(&second->gameObject());
    EXPECT_EQ(engine.FindObjectsOfType<Base>(), (std::vector<Base*>{first, third}));
    engine.Tick();
    EXPECT_EQ(engine.FindObjectsOfType<Base>(true), (std::vector<Base*>{first, inactive, third}));
    Base* fourth = scene.CreateObject("f")->AddComponent<Base>();
    EXPECT_EQ(engine.FindObjectOfType<Base>(), first);
    EXPECT_EQ(engine.FindObjectsOfType<Base>(), (std::vector<Base*>{first, third, fourth}));

    // A search by an interface hands out the interface's own address.
    Marked* marked = scene.CreateObject("g")->AddComponent<Marked>();
    const std::vector<Marker*> markers = engine.FindObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0], static_cast<Marker*>(marked));
    EXPECT_EQ(markers[0]->mark, 7);
}

TEST_F(ComponentLookupTest, GetComponentFollowsComponentsJoiningAndLeaving) {
    GameObject* o = scene.CreateObject("o");
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    Derived* derived = o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Base>(), derived);  // the earlier "none" is not kept
    Base* base = o->AddComponent<Base>();
    EXPECT_EQ(o->GetComponent<Base>(), derived);  // the first one wins
    EXPECT_EQ(o->GetComponent<Derived>(), derived);

    engine.Destroy(derived);  // no longer found from the moment it is marked
    EXPECT_EQ(o->GetComponent<Base>(), base);
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    engine.Tick();
    EXPECT_EQ(o->GetComponent<Base>(), base);

    Marked* marked = o->AddComponent<Marked>();
    EXPECT_EQ(o->GetComponent<Marker>(), static_cast<Marker*>(marked));
    EXPECT_EQ(o->GetComponent<Unrelated>(), marked);
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{base}));
}

// Frame hooks are called only on components whose type overrides them; these types check that
// the test of "overrides" never misses one, however it is declared.
struct Plain : Component {};
struct Updater : Component {
    explicit Updater(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Update() override { journal.push_back(name + ".Update"); }
    Journal& journal;
    std::string name;
};
struct InheritsUpdate : Updater {
    using Updater::Updater;
};
class PrivateHooks : public Component {
public:
    explicit PrivateHooks(Journal& journal) : journal(journal) {}

private:
    void FixedUpdate() override { journal.push_back("private.FixedUpdate"); }
    void Update() override { journal.push_back("private.Update"); }
    void LateUpdate() override { journal.push_back("private.LateUpdate"); }
    Journal& journal;
};
struct Overloaded : Component {
    explicit Overloaded(Journal& journal) : journal(journal) {}
    void Update() override { journal.push_back("overloaded.Update"); }
    void Update(int) {}
    Journal& journal;
};

static_assert(FrameHooksOf<Plain>() == 0);
static_assert(FrameHooksOf<Updater>() == kUpdateHook);
static_assert(FrameHooksOf<InheritsUpdate>() == kUpdateHook);
static_assert(FrameHooksOf<PrivateHooks>() == kAllFrameHooks);
static_assert(FrameHooksOf<Overloaded>() & kUpdateHook);

TEST_F(ComponentLookupTest, FrameHooksRunOnEveryOverriderInCreationOrder) {
    Journal journal;
    GameObject* o = scene.CreateObject("o");
    o->AddComponent<Plain>();
    o->AddComponent<InheritsUpdate>(journal, "inherited");
    scene.CreateObject("p")->AddComponent<PrivateHooks>(journal);
    o->AddComponent<Overloaded>(journal);
    o->AddComponent<Updater>(journal, "plain");
    engine.Tick(engine.time().fixedDeltaTime);
    EXPECT_EQ(journal, (Journal{"private.FixedUpdate", "inherited.Update", "private.Update",
                                "overloaded.Update", "plain.Update", "private.LateUpdate"}));
}

}  // namespace
}  // namespace skirmish::engine
