#include <gtest/gtest.h>

#include "ai/soldier_pose.h"
#include "player/playert_character_in_game_animation_handler.h"
#include "player_fixture.h"

namespace skirmish::player_test {
namespace {

TEST(CharacterDisplayPose, ThePlayersOwnBodyFallsAtDeathAndStandsOnTheGroundAtTheEnd) {
    PlayerMatch m;
    m.Place({3.0f, 0.0f, 4.0f});
    m.Seconds(0.1);
    PlayertCharacterInGameAnimationHandler& handler = *m.parts.presentation;
    handler.OnDeath();
    m.Seconds(1.5);
    // (The body is built when the display is first shown.)
    const engine::Transform* head = handler._PDM->transform().Find("Character/Rig/Hips/Spine/Head");
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(handler._PDM->activeInHierarchy());
    const float feet = m.parts.root->transform().position().y;
    EXPECT_LT(head->position().y - feet, 0.5f) << "lying";
    EXPECT_GT(head->position().y - feet, 0.0f) << "not under the ground";

    // The end of the match lowers the display further; the body still stands on the ground.
    handler.OnGameOver(true);
    m.Seconds(0.2);
    EXPECT_NEAR(head->position().y - feet, SoldierBody::kHipHeight + SoldierBody::kNeck, 0.05f);

    // A second death, after the display was hidden, falls again.
    handler._PDM->SetActive(false);
    m.Seconds(0.1);
    handler.OnDeath();
    m.Seconds(1.5);
    EXPECT_LT(head->position().y - feet, 0.5f);
}

}  // namespace
}  // namespace skirmish::player_test
