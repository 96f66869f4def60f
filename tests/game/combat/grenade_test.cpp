// Bot grenades: the fuse, who the blast hurts and how much (fall-off, the player's double share,
// full damage on bots' parts), what shields a victim, and what the blast pushes.
#include <gtest/gtest.h>

#include "combat/grenade.h"
#include "combat_fixture.h"
#include "platform/kit/kit_breakable.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace skirmish {
namespace {

using combat_test::Bot;

class GrenadeTest : public combat_test::CombatFixture {
protected:
    GrenadeTest() {
        auto* playerObject = &fp->gameObject();
        playerObject->SetLayer(engine::layers::kPlayer);
        playerObject->transform().SetPosition({0.0f, 0.0f, -50.0f});  // out of reach unless moved
        playerObject->AddComponent<engine::SphereCollider>(0.4f);
        thrower = Combatant("Thrower", 2);
    }

    // A grenade at the origin, thrown by `by`. It rests on a kinematic body so it stays put.
    grenade* Throw(K_PlayerStats* by) {
        auto* object = scene.CreateObject("Grenade");
        auto* body = object->AddComponent<engine::Rigidbody>(0.5f);
        body->SetKinematic(true);
        object->AddComponent<engine::SphereCollider>(0.1f);
        auto* g = object->AddComponent<grenade>();
        g->_rp = by;
        return g;
    }

    // A bot whose body part is a box on the characters' layer at `position`.
    Bot BotAt(const std::string& name, int team, const glm::vec3& position) {
        Bot bot = MakeBot(name, team);
        auto& part = bot.body->gameObject();
        part.SetLayer(engine::layers::kCharacters);
        part.transform().SetPosition(position);
        part.AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
        return bot;
    }

    engine::GameObject* Wall(const glm::vec3& position) {
        auto* wall = scene.CreateObject("Wall");
        wall->transform().SetPosition(position);
        wall->AddComponent<engine::BoxCollider>(glm::vec3(0.2f, 3.0f, 3.0f));
        return wall;
    }

    engine::Rigidbody* Crate(const glm::vec3& position, const std::string& tag = "Untagged") {
        auto* crate = scene.CreateObject("Crate");
        crate->SetTag(tag);
        crate->transform().SetPosition(position);
        crate->AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
        auto* body = crate->AddComponent<engine::Rigidbody>(4.0f);
        body->SetUseGravity(false);
        return body;
    }

    // Lets the fuse and the damage delay run out (2.1 s by default).
    void Detonate() { engine.RunFrames(132); }

    K_PlayerStats* thrower = nullptr;
};

TEST_F(GrenadeTest, GoesOffAfterItsFuseAndDamageDelayThenIsGone) {
    StartMatch();
    Bot bot = BotAt("Bot", 1, {2.0f, 0.0f, 0.0f});
    grenade* g = Throw(thrower);
    engine::Ref<grenade> ref(g);
    engine.RunFrames(124);  // about 2.07 s: the effect is out, the damage not yet
    EXPECT_FALSE(bot.health->isdead);
    EXPECT_TRUE(ref);
    engine.RunFrames(8);
    EXPECT_TRUE(bot.health->isdead);
    EXPECT_FALSE(ref);
}

TEST_F(GrenadeTest, BotsInTheOpenTakeTheFullDamageWithARagdollAndCreditTheThrower) {
    StartMatch();
    Bot near = BotAt("Near", 1, {1.0f, 0.0f, 0.0f});
    Bot far = BotAt("Far", 1, {0.0f, 0.0f, 4.9f});  // 98 % of the radius
    int ragdolls = 0;
    far.health->OnRagdolled.AddListener([&ragdolls] { ++ragdolls; });
    Throw(thrower);
    Detonate();
    EXPECT_TRUE(near.health->isdead);
    EXPECT_TRUE(far.health->isdead);
    EXPECT_EQ(ragdolls, 1);
    EXPECT_EQ(thrower->pS->kills, 2);
}

TEST_F(GrenadeTest, SparesTheThrowersTeamAndWithoutAThrowerEveryBot) {
    StartMatch();
    Bot mate = BotAt("Mate", 2, {2.0f, 0.0f, 0.0f});
    Throw(thrower);
    Detonate();
    EXPECT_FLOAT_EQ(mate.health->_hitPoints, 100.0f);

    Bot enemy = BotAt("Enemy", 1, {-2.0f, 0.0f, 0.0f});
    fp->transform().SetPosition({0.0f, 0.0f, 2.5f});
    Throw(nullptr);
    Detonate();
    EXPECT_FLOAT_EQ(enemy.health->_hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(fp->hitPoints(), 100.0f);  // the player is hurt all the same
}

TEST_F(GrenadeTest, PlayerTakesTwiceTheFallOffWithTheThrowerAsAttacker) {
    StartMatch();
    engine::Transform* attacker = nullptr;
    float taken = 0.0f;
    auto sub = fp->damaged.Subscribe([&](float amount, engine::Transform* by, bool melee) {
        taken = amount;
        attacker = by;
        EXPECT_FALSE(melee);
    });
    fp->transform().SetPosition({0.0f, 0.0f, 3.75f});  // a quarter of the centre damage
    Throw(thrower);
    Detonate();
    EXPECT_NEAR(taken, 50.0f, 1e-3f);
    EXPECT_EQ(attacker, &thrower->transform());
}

TEST_F(GrenadeTest, NothingAtTheRadiusOrBehindCoverIsHurtOrPushed) {
    StartMatch();
    fp->transform().SetPosition({0.0f, 0.0f, 5.0f});  // exactly at the radius, body inside it
    Bot shielded = BotAt("Shielded", 1, {3.0f, 0.0f, 0.0f});
    Wall({1.5f, 0.0f, 0.0f});
    engine::Rigidbody* edgeCrate = Crate({-5.0f, 0.0f, 0.0f});
    engine::Rigidbody* hiddenCrate = Crate({0.0f, 0.0f, -3.0f});
    Wall({0.0f, 0.0f, -1.5f})->transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
    Throw(thrower);
    Detonate();
    EXPECT_FLOAT_EQ(fp->hitPoints(), 200.0f);
    EXPECT_FLOAT_EQ(shielded.health->_hitPoints, 100.0f);
    EXPECT_EQ(edgeCrate->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(hiddenCrate->velocity(), glm::vec3(0.0f));
}

TEST_F(GrenadeTest, PushesBodiesAwayButNotMissiles) {
    StartMatch();
    engine::Rigidbody* crate = Crate({2.0f, 0.0f, 0.0f});
    engine::Rigidbody* missile = Crate({-2.0f, 0.0f, 0.0f}, "missile");
    Throw(thrower);
    Detonate();
    EXPECT_GT(crate->velocity().x, 1.0f);
    EXPECT_GT(crate->velocity().y, 0.0f);  // the upward modifier lifts it
    EXPECT_EQ(missile->velocity(), glm::vec3(0.0f));
}

TEST_F(GrenadeTest, ReachesKitPropsAndCharactersByLayer) {
    StartMatch();
    auto* box = scene.CreateObject("Box");
    box->transform().SetPosition({2.5f, 0.0f, 0.0f});
    box->AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
    auto* breakable = box->AddComponent<engine::KitBreakable>();
    breakable->hitPoints = 100.0f;

    auto* npc = scene.CreateObject("KitNpc");
    npc->SetLayer(engine::layers::kCharacters);
    npc->transform().SetPosition({-2.5f, 0.0f, 0.0f});
    npc->AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
    auto* character = npc->AddComponent<engine::KitCharacterDamage>();
    bool explosion = false;
    auto sub = character->damaged.Subscribe(
        [&explosion](const engine::KitHit& hit) { explosion = hit.isExplosion && !hit.isPlayer; });

    // The same kind of prop on a layer the grenade does not damage.
    auto* odd = scene.CreateObject("Odd");
    odd->SetLayer(5);
    odd->transform().SetPosition({0.0f, 0.0f, 2.5f});
    odd->AddComponent<engine::BoxCollider>(glm::vec3(0.5f));
    auto* oddBreakable = odd->AddComponent<engine::KitBreakable>();

    Throw(thrower);
    Detonate();
    EXPECT_NEAR(breakable->hitPoints, 50.0f, 1e-3f);
    EXPECT_NEAR(character->hitPoints, 50.0f, 1e-3f);
    EXPECT_TRUE(explosion);
    EXPECT_FLOAT_EQ(oddBreakable->hitPoints, 50.0f);  // untouched default
}

}  // namespace
}  // namespace skirmish
