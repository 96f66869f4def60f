// Breakable props: they break once when their hit points run out, leave their debris and go.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/kit/kit_breakable.h"

namespace skirmish::engine {
namespace {

// Traced from 40 hit points: 0 changes nothing, 39 leaves 1, and the next 1 breaks the crate. The
// 10 that follows hits a broken crate and must not raise the event again.
TEST(KitBreakable, BreaksOnceLeavingItsDebrisAndIsRemoved) {
    Engine engine;
    auto& scene = engine.CreateLiveScene("kit");
    auto* crate = scene.CreateObject("Crate");
    crate->transform().SetPosition({3.0f, 0.0f, 1.0f});
    auto* breakable = crate->AddComponent<KitBreakable>();
    breakable->hitPoints = 40.0f;
    // The debris is a name and a function that fills the new object. An empty function will do,
    // since the name is all the search below needs.
    breakable->debris = {"Splinters", [](GameObject&) {}};
    int breaks = 0;
    auto sub = breakable->broken.Subscribe([&breaks] { ++breaks; });
    // Becomes false once the object is gone, which the raw crate pointer cannot show. It is
    // checked after a tick, by which time the removal has happened.
    Ref<GameObject> ref(crate);

    breakable->ApplyDamage(0.0f);
    breakable->ApplyDamage(39.0f);
    EXPECT_FALSE(breakable->isBroken());
    breakable->ApplyDamage(1.0f);  // exactly to zero
    breakable->ApplyDamage(10.0f);
    EXPECT_TRUE(breakable->isBroken());
    EXPECT_EQ(breaks, 1);
    engine.Tick();
    EXPECT_FALSE(ref);
    GameObject* splinters = nullptr;
    // The debris must be a root object of its own, at the crate's position, to outlast the crate.
    for (GameObject* root : scene.rootObjects()) {
        if (root->name() == "Splinters") {
            splinters = root;
        }
    }
    ASSERT_NE(splinters, nullptr);
    EXPECT_EQ(splinters->transform().position(), glm::vec3(3.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace skirmish::engine
