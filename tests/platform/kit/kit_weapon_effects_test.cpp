// Bullet tracers: each shot's tracer is kept for the renderer for its lifetime, a burst keeps at
// most the newest ones, and a shot with no direction draws nothing.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/kit/kit_weapon_effects.h"

namespace skirmish::engine {
namespace {

struct EffectsScene {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("kit");
    KitWeaponEffects* effects = scene.CreateObject("Player")->AddComponent<KitWeaponEffects>();
};

TEST(KitWeaponEffects, KeepsEachTracerForItsLifetime) {
    EffectsScene s;
    s.effects->tracerLifetime = 0.1f;
    s.effects->ShowBulletTracer({0, 0, 4}, {1, 2, 3}, -3.0f, 0.0f, false);
    auto active = s.effects->ActiveTracers();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].direction, glm::vec3(0, 0, 1));
    EXPECT_EQ(active[0].start, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(active[0].tracerDistance, -3.0f);
    EXPECT_FLOAT_EQ(active[0].swimDistance, 0.0f);
    EXPECT_FALSE(active[0].isPlayer);

    s.engine.RunFrames(4);  // 0.067 s
    s.effects->ShowBulletTracer({1, 0, 0}, {}, 0.0f, 0.0f, true);
    EXPECT_EQ(s.effects->ActiveTracers().size(), 2u);
    s.engine.RunFrames(3);  // the first is 0.117 s old
    active = s.effects->ActiveTracers();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_TRUE(active[0].isPlayer);
}

TEST(KitWeaponEffects, SkipsShotsWithoutDirectionAndKeepsTheNewestOfABurst) {
    EffectsScene s;
    s.effects->ShowBulletTracer({0, 0, 0}, {}, 0.0f, 0.0f, false);
    s.effects->ShowBulletTracer({NAN, 0, 0}, {}, 0.0f, 0.0f, false);
    EXPECT_TRUE(s.effects->recordedTracers().empty());

    s.effects->maxTracers = 3;
    for (int i = 0; i < 5; ++i) {
        s.effects->ShowBulletTracer({0, 1, 0}, {static_cast<float>(i), 0, 0}, 0.0f, 0.0f, false);
    }
    const auto active = s.effects->ActiveTracers();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active.front().start.x, 2.0f);
    EXPECT_EQ(active.back().start.x, 4.0f);
}

}  // namespace
}  // namespace skirmish::engine
