/*
 * Checks by pixel counts how a bot's body and the player's scope lens look on screen. The bot is
 * put together by hand, with its team colour in the stats on the root and an animated model on a
 * child, while the scope test builds a whole player and looks through that player's own camera.
 * Both tick the engine once before the first picture and then compare pictures before and after a
 * change.
 */
#include <gtest/gtest.h>

#include "ai/soldier_model.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/prefs/temporary_store.h"
#include "render/render_fixture.h"
#include "scenes/player_template.h"
#include "scenes/soldier_template.h"

namespace skirmish::engine {
namespace {

// Accepts a slightly darker red than Reddish does, but asks for less green and blue.
bool TeamRed(glm::ivec3 c) {
    return c.r > 110 && c.g < 60 && c.b < 60;
}

class SoldierRenderTest : public RenderTest {
protected:
    GameObject* Soldier(glm::vec3 at) {
        GameObject* root = scene.CreateObject("Bot");
        root->transform().SetPosition(at);
        root->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera
        root->AddComponent<K_PlayerStats>()->teamcolor = {0.9f, 0.1f, 0.1f, 1.0f};
        GameObject* model = scene.CreateObject("Model", &root->transform());
        animator = model->AddComponent<Animator>(SoldierAnimatorController("Rifle"));
        model->AddComponent<SoldierModel>();
        return root;
    }
    // Points to the animator of the soldier built last, and is null until Soldier has run.
    Animator* animator = nullptr;
};

TEST_F(SoldierRenderTest, ABotInFrontShowsItsTeamColourAndOneBehindAWallDoesNot) {
    Soldier({0.0f, 0.0f, 5.0f});
    engine.Tick(1.0 / 60.0);
    const int standing = Render().Count(TeamRed);
    EXPECT_GT(standing, 80);
    GameObject* wall = Box("Wall", {0.0f, 1.5f, 3.0f}, {4.0f, 3.0f, 0.3f}, colors::gray);
    EXPECT_EQ(Render().Count(TeamRed), 0);
    wall->SetActive(false);

    // Dead, it lies on the ground: from eye height far less of it shows.
    animator->SetBool("dead", true);
    // Gives the change of pose time to play out. With 90 red pixels standing, fewer than 60 may
    // remain.
    engine.RunFrames(60);
    EXPECT_LT(Render().Count(TeamRed), standing * 2 / 3);
}

bool Black(glm::ivec3 c) {
    return c.r + c.g + c.b < 20;
}

TEST_F(RenderTest, TheScopeLensBlacksOutAllButItsRoundWindow) {
    TemporaryPreferenceStore store;
    Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, {0.45f, 0.42f, 0.35f, 1.0f});
    PlayerSetup setup;
    setup.equipStoredWeapons = false;
    const PlayerParts player = BuildPlayer(scene, setup);
    eye->SetActive(false);  // the player's own camera looks
    player.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Transform* lens = player.camera->transform().Find("ScopeLens");
    ASSERT_NE(lens, nullptr);
    engine.Tick(1.0 / 60.0);
    const Picture open = Render();
    // Nothing in the open view is near black, so black pixels in the next picture must come from
    // the lens.
    EXPECT_EQ(open.Count(Black), 0);

    lens->gameObject().SetActive(true);
    const Picture scoped = Render();
    // The corners and the sides beyond the round window are black; inside it the world shows
    // (off the reticle's lines).
    for (const glm::ivec2 p :
         {glm::ivec2(2, 2), glm::ivec2(157, 2), glm::ivec2(2, 117), glm::ivec2(157, 117),
          glm::ivec2(6, 60), glm::ivec2(153, 60), glm::ivec2(24, 4), glm::ivec2(136, 116)}) {
        EXPECT_TRUE(Black(scoped.At(p.x, p.y))) << p.x << " " << p.y;
    }
    // These lie 15 pixels from the centre (80, 60) on both axes, about 21 in all, while the black
    // points above are at least 73 away.
    for (const glm::ivec2 p : {glm::ivec2(95, 45), glm::ivec2(65, 75), glm::ivec2(95, 75)}) {
        EXPECT_FALSE(Black(scoped.At(p.x, p.y))) << p.x << " " << p.y;
    }
}

}  // namespace
}  // namespace skirmish::engine
