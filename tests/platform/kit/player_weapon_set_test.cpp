/*
 * Plays the kit's weapons and player through scripted input and checks what comes out: rounds
 * spent, hits reported, weapons switched, grenades thrown and damage dealt. Most tests start from
 * a rifle already in hand and a target straight ahead, queue button presses, run frames and
 * compare counts with the fire interval and magazine size. Later tests cover automatic fire,
 * weapon keys, mouse look and bullet time. Timing matters throughout, since switching, firing and
 * reloading all take frames to happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_player_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_hit_zone.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"

namespace skirmish::engine::testing {
namespace {

// A kit player facing a target box 10 m ahead along +Z, holding a rifle.
struct ArmedScene : KitPlayerScene {
    ArmedScene() {
        // The box is 4 m high around y 1.6 and its near face is at z 9.75, so a level shot from
        // the start position strikes it.
        target = Box("Target", {0, 1.6f, 10}, {4, 4, 0.5f}, "Flesh", layers::kCharacters);
        rifle = AddWeapon(Rifle());
        weapons->SelectWeapon(0);
        Place({0, 0, 0});
        hitSub = weapons->hit.Subscribe([this](const KitWeaponHit& h) {
            hits.push_back(h.tag + "@" + h.collider->gameObject().name());
            damage += h.damage;
        });
        // Switching takes 0.1 s, so after this wait the rifle is in hand and ready to fire.
        Seconds(0.5);
    }
    GameObject* target = nullptr;
    KitWeapon* rifle = nullptr;
    std::vector<std::string> hits;
    float damage = 0.0f;
    Subscription hitSub;
};

TEST(PlayerWeaponSetTest, AutomaticFireEmptiesTheMagazineAtItsIntervalThenReloads) {
    ArmedScene s;
    int reloadSteps = 0;
    auto stepSub = s.weapons->reloadStep.Subscribe([&](KitWeapon& w) {
        // Only the first reload is checked here. The handler must already see the moved rounds: 5
        // in the magazine, 7 - 5 = 2 in reserve. The second reload gives other numbers.
        if (++reloadSteps == 1) {
            EXPECT_EQ(w.bulletsLeft, 5);  // the count changes with the reload step
            EXPECT_EQ(w.ammo, 2);
        }
    });
    s.input->PressButton("Fire1");
    // The shots fall at about 0, 0.1, 0.2, 0.3 and 0.4 s, and the wait ends before a sixth pull
    // could start the reload.
    s.Seconds(0.45);  // 5 shots at 0.1 s: the magazine
    EXPECT_EQ(s.rifle->bulletsLeft, 0);
    EXPECT_EQ(s.rifle->firecount, 5);
    EXPECT_EQ(s.hits, std::vector<std::string>(5, "Flesh@Target"));
    EXPECT_FLOAT_EQ(s.damage, 125.0f);
    EXPECT_EQ(s.effects->shellsEjected(), 5u);
    s.Seconds(0.2);  // the empty trigger starts the reload
    EXPECT_TRUE(s.weapons->reloading());
    s.input->ReleaseButton("Fire1");
    s.Seconds(1.0);
    EXPECT_EQ(reloadSteps, 1);
    EXPECT_FALSE(s.weapons->reloading());
    // The last reload takes what is left of the reserve.
    s.input->PressButton("Fire1").Wait(20).ReleaseButton("Fire1").Wait(2).TapButton("Reload");
    s.Seconds(1.6);
    // Twenty frames are 0.33 s, time for four more shots: 5 + 4 = 9 fired and one round left in
    // the magazine. The reload adds the last 2 to that round and does not discard it.
    EXPECT_EQ(s.rifle->firecount, 9);
    EXPECT_EQ(s.rifle->bulletsLeft, 1 + 2);
    EXPECT_EQ(s.rifle->ammo, 0);
}

TEST(PlayerWeaponSetTest, WeaponsPutAwayWithTheirObjectIgnoreTheButtons) {
    ArmedScene s;
    // With one round left, a shot or a finished reload would change the count, so ignored buttons
    // leave it at 1.
    s.rifle->bulletsLeft = 1;
    s.weapons->gameObject().SetActive(false);
    LogCapture log;
    s.input->PressButton("Reload").PressButton("Fire1");
    s.Seconds(0.5);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Routine"));
    EXPECT_FALSE(s.weapons->reloading());
    EXPECT_EQ(s.rifle->bulletsLeft, 1);

    s.weapons->gameObject().SetActive(true);
    // Both buttons are still held from before. They are released and a frame passes, so that the
    // tap counts as a fresh press.
    s.input->ReleaseButton("Fire1").ReleaseButton("Reload").Wait(1).TapButton("Reload");
    s.Seconds(0.2);
    EXPECT_TRUE(s.weapons->reloading());  // back in hand, the same button works again
}

TEST(PlayerWeaponSetTest, ASemiAutomaticWeaponFiresOncePerPull) {
    ArmedScene s;
    s.rifle->definition.automatic = false;
    // The first pull is held for 30 frames, 0.5 s, in which an automatic rifle would fire about
    // five times. Here each pull gives one shot.
    s.input->PressButton("Fire1").Wait(30).ReleaseButton("Fire1").Wait(2).TapButton("Fire1");
    s.Seconds(1.0);
    EXPECT_EQ(s.rifle->firecount, 2);
}

TEST(PlayerWeaponSetTest, ShotsSpreadWithinTheConeAndAimingNarrowsItAndZooms) {
    ArmedScene s;
    s.rifle->definition.spreadHip = 20.0f;
    s.rifle->definition.spreadAimed = 0.0f;
    // Each burst lasts 2 s, about 20 shots, so 200 rounds keep a reload from interrupting the
    // count.
    s.rifle->definition.magazine = s.rifle->bulletsLeft = 200;
    s.target->GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.5f});
    std::vector<float> offsets;
    auto sub = s.weapons->hit.Subscribe([&](const KitWeaponHit&) {});
    auto firedSub = s.weapons->fired.Subscribe([&](const KitShot&) {});
    s.input->PressButton("Fire1");
    s.Seconds(2.0);
    const std::size_t hipHits = s.hits.size();
    EXPECT_LT(hipHits, 15u);  // a 0.2 m target at 10 m is mostly missed from the hip
    // The 20 frames let the aim settle before the trigger is pulled. They leave about 1.67 s, room
    // for 17 shots at 0.1 s, which is the number of hits required below.
    s.input->ReleaseButton("Fire1").PressButton("Fire2").Wait(20).PressButton("Fire1");
    s.Seconds(2.0);
    EXPECT_TRUE(s.weapons->zoomed());
    EXPECT_NEAR(s.weapons->fieldOfView(), 40.0f, 0.5f);
    EXPECT_GE(s.hits.size() - hipHits, 17u);  // aimed, every shot lands
}

TEST(PlayerWeaponSetTest, SwitchingTakesTimeAndRefusesUnknownIds) {
    ArmedScene s;
    KitWeaponDefinition pistol = KitPlayerScene::Rifle();
    pistol.name = "Pistol";
    s.AddWeapon(pistol);
    std::vector<int> selected;
    auto sub = s.weapons->weaponSelected.Subscribe([&](int id) { selected.push_back(id); });
    s.weapons->SelectWeapon(1);
    EXPECT_TRUE(s.weapons->switching());
    // The old weapon stays current until the switch time has passed; only then does the id change.
    EXPECT_EQ(s.weapons->currentWeaponId(), 0);
    s.Seconds(0.2);
    EXPECT_EQ(s.weapons->currentWeaponId(), 1);
    LogCapture log;
    s.weapons->SelectWeapon(7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no weapon 7 in a set of 2"));
    // The refused id raises no weaponSelected event, so the earlier switch is the only one
    // recorded.
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST(PlayerWeaponSetTest, AGrenadeIsThrownFromTheStockAndNeedsAProjectile) {
    ArmedScene s;
    KitWeaponDefinition frag;
    frag.name = "Frag";
    frag.isGrenade = true;
    frag.fireInterval = 0.5f;
    KitWeapon* grenade = s.AddWeapon(frag);
    grenade->SetGrenadeStock(2);
    std::vector<GameObject*> thrown;
    auto sub =
        s.weapons->grenadeThrown.Subscribe([&](KitWeapon&, GameObject* g) { thrown.push_back(g); });
    {
        LogCapture log;
        EXPECT_FALSE(s.weapons->ThrowGrenade());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no projectile template"));
        // A grenade's stock is kept in bulletsLeft, and a throw that fails must not use any of it
        // up.
        EXPECT_EQ(grenade->bulletsLeft, 2);
    }
    grenade->projectile = ObjectTemplate("Ball", [](GameObject& g) {
        g.AddComponent<SphereCollider>(0.1f);
        g.AddComponent<Rigidbody>();
    });
    // The taps are 40 frames, 0.67 s, apart, longer than the 0.5 s interval, so the interval
    // blocks none of them. The third finds the stock of 2 used up and throws nothing.
    s.input->TapButton("Grenade").Wait(40).TapButton("Grenade").Wait(40).TapButton("Grenade");
    s.Seconds(2.5);
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_EQ(grenade->bulletsLeft, 0);
    EXPECT_GT(thrown[0]->transform().position().z, 5.0f);  // it flew forward
}

TEST(PlayerWeaponSetTest, AKitCharacterHitByThePlayerTakesTheDamage) {
    ArmedScene s;
    GameObject* soldier = s.scene.CreateObject("Soldier");
    auto* body = soldier->AddComponent<KitCharacterDamage>();
    // At 5 m the chest stands in front of the target at 10 m, so it stops the shot. One rifle
    // round of 25 leaves 75 of 100.
    GameObject* chest = s.Box("Chest", {0, 1.6f, 5}, {1, 1, 0.3f}, "Flesh", layers::kCharacters);
    chest->transform().SetParent(&soldier->transform());
    chest->AddComponent<KitHitZone>()->character = body;
    s.input->TapButton("Fire1");
    s.Seconds(0.2);
    EXPECT_FLOAT_EQ(body->hitPoints, 75.0f);
}

TEST(FirstPersonPlayerTest, AutomaticFireHoldsTheTriggerOnlyOnATargetAndOnlyInPlay) {
    ArmedScene s;
    bool inPlay = false;
    s.player->canPlay = [&] { return inPlay; };
    // The game decides what is worth shooting at. Going by the tag lets the test turn the same box
    // from target to wall later on.
    s.player->autoFireTarget = [](const RaycastHit& hit) {
        return hit.collider->gameObject().CompareTag("Flesh");
    };
    s.Seconds(1.0);
    EXPECT_EQ(s.rifle->firecount, 0);
    // The aim is not traced at all while the player may not play, though the box is straight
    // ahead.
    EXPECT_FALSE(s.player->aimHit().has_value());
    inPlay = true;
    s.Seconds(0.25);
    // At 0.1 s a shot, 0.25 s has room for three; asking for two leaves slack for the start.
    EXPECT_GE(s.rifle->firecount, 2);
    EXPECT_TRUE(s.player->autoFiring());
    const int fired = s.rifle->firecount;
    s.target->SetTag("Wall");
    s.Seconds(0.5);
    EXPECT_EQ(s.rifle->firecount, fired);
}

TEST(FirstPersonPlayerTest, AutomaticFireSwingsABladeOnlyAtATargetWithinItsReach) {
    ArmedScene s;
    KitWeaponDefinition blade = KitPlayerScene::Rifle();
    blade.name = "Knife";
    blade.melee = true;
    // A blade needs no rounds: with an empty magazine and reserve it still swings below.
    blade.magazine = 0;
    blade.reserve = 0;
    blade.range = 2.2f;
    KitWeapon* knife = s.AddWeapon(blade);
    s.weapons->SelectWeapon(1);
    s.player->autoFireTarget = [](const RaycastHit&) { return true; };
    s.Seconds(0.5);
    // The target 10 m ahead is under the crosshair, out of the blade's reach.
    EXPECT_TRUE(s.player->autoFiring());
    // The trigger counts as held, yet no swing happens: reach is checked separately from whether
    // there is a target.
    EXPECT_EQ(knife->firecount, 0);
    s.Place({0, 0, 8.0f});  // the target's face now about 1.75 m ahead
    s.Seconds(0.5);
    EXPECT_GE(knife->firecount, 1);
}

TEST(FirstPersonPlayerTest, Key1TakesOutTheStartingWeaponAnd2TheNextHeld) {
    ArmedScene s;
    KitWeaponDefinition grenade = KitPlayerScene::Rifle();
    grenade.name = "Grenade";
    grenade.isGrenade = true;
    s.AddWeapon(grenade);  // grenades are thrown with their own key, never taken out
    KitWeaponDefinition pistol = KitPlayerScene::Rifle();
    pistol.name = "Pistol";
    s.AddWeapon(pistol);
    // The primary starts in hand though a lower id (the rifle) is held too, as a stored loadout
    // of rifle 5 and pistol 1 has it.
    s.weapons->startingWeapon = 2;
    s.weapons->SelectWeapon(2);
    s.Seconds(0.3);
    s.input->Tap("2");
    s.Seconds(0.3);
    EXPECT_EQ(s.weapons->currentWeaponId(), 0);
    s.input->Tap("1");
    s.Seconds(0.3);
    EXPECT_EQ(s.weapons->currentWeaponId(), 2);
}

TEST(FirstPersonPlayerTest, TheAimHitIsGoneOnceWhatItStruckIsDestroyed) {
    ArmedScene s;
    s.Seconds(0.1);
    ASSERT_TRUE(s.player->aimHit().has_value());
    EXPECT_EQ(s.player->aimHit()->transform, &s.target->transform());
    // Struck again in this frame's update, destroyed at the frame's end; the hit is read again
    // before the player's next update.
    Destroy(s.target);
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.player->aimHit().has_value());
}

TEST(FirstPersonPlayerTest, AutomaticFireSparesAKitCharacterThatIsDown) {
    ArmedScene s;
    auto* body = s.target->AddComponent<KitCharacterDamage>();
    s.target->AddComponent<KitHitZone>()->character = body;
    // Everything is accepted as a target, so only the character's own state can hold the fire
    // back.
    s.player->autoFireTarget = [](const RaycastHit&) { return true; };
    // Set directly, without a hit, so the check has to work from the hit points and cannot depend
    // on damage having been dealt.
    body->hitPoints = 0.0f;
    s.Seconds(0.5);
    EXPECT_EQ(s.rifle->firecount, 0);
}

TEST(KitMouseLookTest, TurnsBySensitivityAndClampsThePitch) {
    KitPlayerScene s;
    s.look->sensitivity = 0.5f;
    // Mouse axes are movement per frame and are not scaled by frame time: ten frames of 3 units
    // count as 30 before sensitivity.
    s.input->SetAxis("Mouse X", 3.0f)
        .SetAxis("Mouse Y", 100.0f)
        .Wait(10)
        .SetAxis("Mouse X", 0.0f)
        .SetAxis("Mouse Y", 0.0f);
    s.Seconds(0.5);
    EXPECT_NEAR(s.look->yaw(), 10 * 3.0f * 0.5f * KitMouseLook::kDegreesPerUnit, 1e-3f);
    // Looking up lowers the pitch, so the upper limit of the view is the minimum value.
    EXPECT_FLOAT_EQ(s.look->pitch(), s.look->minimumPitch);  // looked all the way up
    EXPECT_GT(s.player->playerCamera->transform().forward().y, 0.9f);
}

TEST(FirstPersonPlayerTest, BulletTimeSlowsTheGameForRealSecondsAndLeavesAPauseAlone) {
    KitPlayerScene s;
    s.player->StartBulletTime(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), s.player->bulletTimeScale);
    // The 0.5 s are real seconds; counted on the slowed clock they would last longer.
    s.Seconds(0.6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.player->bulletTimeActive());

    s.player->StartBulletTime(0.5f);
    Time::SetTimeScale(0.0f);  // the pause dialog
    // Bullet time runs out during the pause and must not put the scale back to 1, which would
    // resume the game behind the dialog.
    s.Seconds(0.6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);

    s.player->StartBulletTime(5.0f);
    s.player->gameObject().SetActive(false);  // a respawn takes the player away
    // Deactivating the player ends bullet time at once, with most of its 5 s left and no frame
    // run. The time scale is shared by the whole game, so it would otherwise stay slow.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace skirmish::engine::testing
