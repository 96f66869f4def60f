#include <gtest/gtest.h>

#include "ai/soldier_model.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "render/render_fixture.h"
#include "scenes/soldier_template.h"

namespace skirmish::engine {
namespace {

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
    engine.RunFrames(60);
    EXPECT_LT(Render().Count(TeamRed), standing * 2 / 3);
}

}  // namespace
}  // namespace skirmish::engine
