// Explosive props of the kit in a match: an air-strike bomb goes off at its first impact with
// anything but another bomb, and the blast of any kit explosive reaches bots' damage parts with
// its full damage, a ragdoll request and the player's credit.
#include <gtest/gtest.h>

#include "combat/exploder.h"
#include "combat_fixture.h"
#include "platform/kit/kit_explosive.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "player/explosive_prop_blast.h"

namespace skirmish {
namespace {

using combat_test::Bot;

class ExploderTest : public combat_test::CombatFixture {
protected:
    // A bomb as the strike jet drops it: tagged "missile", a body, a kit explosive, the
    // impact fuse and the glue that lets its blast reach bots.
    engine::KitExplosive* Bomb(const glm::vec3& position, const glm::vec3& velocity) {
        auto* object = scene.CreateObject("Bomb");
        object->SetTag("missile");
        object->transform().SetPosition(position);
        object->AddComponent<engine::SphereCollider>(0.3f);
        auto* body = object->AddComponent<engine::Rigidbody>(10.0f);
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        auto* explosive = object->AddComponent<engine::KitExplosive>();
        explosive->explosionDamage = 150.0f;
        explosive->radius = 6.0f;
        object->AddComponent<ExplosivePropBlast>();
        object->AddComponent<Exploder>();
        return explosive;
    }

    Bot BotAt(const std::string& name, const glm::vec3& position) {
        Bot bot = MakeBot(name, 2);
        auto& part = bot.body->gameObject();
        part.SetLayer(engine::layers::kCharacters);
        part.transform().SetPosition(position);
        part.AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
        return bot;
    }
};

TEST_F(ExploderTest, TwoBombsMeetingDoNotGoOff) {
    StartMatch();
    engine::KitExplosive* a = Bomb({-1.0f, 5.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
    engine::KitExplosive* b = Bomb({1.0f, 5.0f, 0.0f}, {-4.0f, 0.0f, 0.0f});
    engine::Rigidbody* bodyA = a->gameObject().GetComponent<engine::Rigidbody>();
    engine.RunFrames(30);
    EXPECT_LT(bodyA->velocity().x, 3.9f);  // they did meet
    EXPECT_FALSE(a->hasDetonated());
    EXPECT_FALSE(b->hasDetonated());
}

TEST_F(ExploderTest, ImpactDetonatesAndTheBlastKillsBotsForThePlayer) {
    StartMatch();
    auto* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));
    Bot bot = BotAt("Bot", {2.0f, 0.5f, 0.0f});
    Bot hidden = BotAt("Hidden", {-3.0f, 0.5f, 0.0f});
    auto* wall = scene.CreateObject("Wall");
    wall->transform().SetPosition({-1.5f, 1.0f, 0.0f});
    wall->AddComponent<engine::BoxCollider>(glm::vec3(0.2f, 4.0f, 4.0f));
    bool ragdolled = false;
    bot.health->OnRagdolled.AddListener([&ragdolled] { ragdolled = true; });

    engine::KitExplosive* bomb = Bomb({0.0f, 1.5f, 0.0f}, {0.0f, -10.0f, 0.0f});
    engine::Ref<engine::KitExplosive> ref(bomb);
    engine.RunFrames(30);

    EXPECT_FALSE(ref);  // went off and is gone
    EXPECT_TRUE(bot.health->isdead);
    EXPECT_TRUE(ragdolled);
    EXPECT_EQ(player->pS->kills, 1);
    EXPECT_FLOAT_EQ(hidden.health->_hitPoints, 100.0f);
}

TEST_F(ExploderTest, SetUpsThatCannotHurtAnybodySaySo) {
    // An impact fuse on an object without an explosive: a dud.
    auto* dud = scene.CreateObject("Dud");
    dud->AddComponent<Exploder>();
    // A bomb in a scene whose hub does not know the player: nobody to credit, so bots are spared.
    hub->_fp = nullptr;
    Bomb({0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 0.0f})->gameObject().SetName("Stray");
    StartMatch();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Exploder on 'Dud' has no KitExplosive"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "ExplosivePropBlast on 'Stray': no player record"));
    EXPECT_FALSE(log.Contains("Exploder on 'Stray'"));
}

}  // namespace
}  // namespace skirmish
