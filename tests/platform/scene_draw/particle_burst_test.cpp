/*
 * Samples the specks of a burst as frames run, checking first that they move, fade and end on
 * time, then that spread sets how widely they scatter.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene_draw/particle_burst.h"

namespace skirmish::engine {
namespace {

TEST(ParticleBurst, SpecksFlyOutFadeAndEndWithTheBurst) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("fx");
    GameObject* o = scene.CreateObject("flash");
    auto* burst = o->AddComponent<ParticleBurst>();
    burst->duration = 0.5f;
    burst->deactivateWhenDone = true;
    ASSERT_TRUE(burst->isPlaying());  // plays when enabled
    const auto first = burst->Specks();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(burst->count));
    // Half of the 0.5 s duration, so the specks are still visible but must be fainter.
    engine.RunFrames(15);  // a quarter of a second
    const auto later = burst->Specks();
    ASSERT_EQ(later.size(), first.size());
    // Pairs specks by index, which relies on Specks() keeping its order from call to call.
    for (std::size_t i = 0; i < later.size(); ++i) {
        EXPECT_GT(glm::length(later[i].position), glm::length(first[i].position) + 0.1f);
        EXPECT_LT(later[i].color.a, first[i].color.a);
    }
    // Makes 35 frames in all, about 0.58 s, which is past the end.
    engine.RunFrames(20);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(burst->Specks().empty());
    EXPECT_FALSE(o->activeSelf());  // handed back to its pool
}

TEST(ParticleBurst, AJetStaysAlongForwardAndASphereScattersEverywhere) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("fx");
    auto* jet = scene.CreateObject("jet")->AddComponent<ParticleBurst>();
    jet->spread = 0.0f;
    auto* ball = scene.CreateObject("ball")->AddComponent<ParticleBurst>();
    ball->spread = 1.0f;
    ball->count = 64;
    jet->Play();
    ball->Play();
    engine.RunFrames(3);
    for (const auto& s : jet->Specks()) {
        EXPECT_NEAR(s.position.x, 0.0f, 1e-4f);
        EXPECT_GT(s.position.z, 0.0f);
    }
    int behind = 0;
    for (const auto& s : ball->Specks()) {
        behind += s.position.z < 0.0f ? 1 : 0;
    }
    // About half of 64 evenly scattered specks would lie behind, so 10 leaves ample room for
    // chance.
    EXPECT_GT(behind, 10);
}

}  // namespace
}  // namespace skirmish::engine
