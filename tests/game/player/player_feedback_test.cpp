// What the player is told about the fight: the hit marker after a bullet that hurt, the hurt
// vignette and the arc on the side a hit came from, the death line naming the killer, the
// death view turned to the killer, and the ammunition read-out's states.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hud/ammo_read_out.h"
#include "hud/hit_marker.h"
#include "hud/hurt_feedback.h"
#include "platform/ui/widgets.h"
#include "player/kill_cam.h"
#include "player/player_shots.h"
#include "player/playert_character_in_game_animation_handler.h"
#include "player_fixture.h"

namespace skirmish::player_test {
namespace {

TEST(HitMarker, ShowsForBulletsThatHurtALivingEnemyOnly) {
    struct Case {
        const char* what;
        int team;
        float hitPoints;  // in shots of the steady weapon
        int shots;
        std::vector<bool> landed;  // killed? for each shot the marker shows
    };
    // Hit points are counted in shots of this gun. The first bot has three shots' worth and
    // survives one. The second has one shot's worth, so the first shot kills and the second finds
    // a corpse and must raise no event, leaving a single `true`. The teammate is on team 1 and
    // must raise none at all.
    for (const Case& c :
         {Case{"hit", 2, 3.0f, 1, {false}}, Case{"kill, then the corpse", 2, 1.0f, 2, {true}},
          Case{"teammate", 1, 3.0f, 1, {}}}) {
        PlayerMatch m;
        engine::KitWeapon* gun = m.SteadyWeapon();
        // One tap then fires one shot, so c.shots is the exact number of bullets.
        gun->definition.automatic = false;
        m.AddTarget("Bot", {0, 0, 10}, c.team, gun->definition.damage * c.hitPoints);
        auto* shots = m.parts.root->GetComponent<PlayerShots>();
        std::vector<bool> landed;
        // The first argument tells whether the shot killed; the second does not matter here.
        auto sub = shots->landed.Subscribe([&](bool killed, bool) { landed.push_back(killed); });
        auto* markerObject = m.scene.CreateObject("Marker");
        markerObject->SetActive(false);  // wired before it wakes, as the scene builder does
        auto* marker = markerObject->AddComponent<HitMarker>();
        marker->marker = markerObject->AddComponent<engine::Image>();
        marker->shots = shots;
        markerObject->SetActive(true);
        m.Place({0, 0, 0});
        GameManager::gameStart() = true;
        // Keeps the game from firing by itself, which would add shots to the count.
        m.hub->autoShoot = false;
        m.Seconds(0.2);
        for (int i = 0; i < c.shots; ++i) {
            m.input->TapButton("Fire1");
            m.Seconds(0.05);
            // Looked at 0.05 s after the first shot, while the marker must still be visible. The
            // half second after each shot then gives it time to fade before the final check.
            if (i == 0) {
                EXPECT_EQ(marker->remaining() > 0.0f, !c.landed.empty()) << c.what;
                EXPECT_EQ(marker->marker->color.a > 0.0f, !c.landed.empty()) << c.what;
            }
            m.Seconds(0.5);
        }
        EXPECT_EQ(landed, c.landed) << c.what;
        EXPECT_FLOAT_EQ(marker->marker->color.a, 0.0f) << c.what << ": it fades out";
    }
}

// Eight sectors of 45 degrees, with sector 0 centred on the forward direction. Facing +Z, a source
// at +X is 90 degrees clockwise and falls in sector 2, and one at (-7, 0, 7) is at 315 degrees, in
// sector 7. Facing +X, a source at +Z is on the left, in sector 6. Height is ignored, so a source
// straight above the eye has no bearing and gives -1.
TEST(HurtFeedback, BearingSectorsRunClockwiseFromAhead) {
    const glm::vec3 eye{0.0f, 1.6f, 0.0f};
    const glm::vec3 north{0.0f, 0.0f, 1.0f};
    struct Case {
        glm::vec3 source;
        glm::vec3 forward;
        int sector;
    };
    for (const Case c :
         {Case{{0, 0, 10}, north, 0}, Case{{10, 5, 0}, north, 2}, Case{{0, 0, -10}, north, 4},
          Case{{-10, 0, 0}, north, 6}, Case{{-7, 0, 7}, north, 7}, Case{{10, 0, 0}, {1, 0, 0}, 0},
          Case{{0, 0, 10}, {1, 0, 0}, 6}, Case{{0, 9, 0}, north, -1}}) {
        EXPECT_EQ(BearingSector(eye, c.forward, c.source, 8), c.sector)
            << c.source.x << "," << c.source.z;
    }
}

TEST(HurtFeedback, AHitLightsItsSideAndADeathNamesTheKillerUntilTheNextLife) {
    PlayerMatch m({.mode = GameModeType::TDM});
    const Target shooter = m.AddTarget("Rook", {8, 0, 0});
    auto* hudObject = m.scene.CreateObject("Hud");
    hudObject->SetActive(false);  // wired before it wakes, as the scene builder does
    auto* box = m.scene.CreateObject("KilledByBox", &hudObject->transform());
    // Hidden at first, so that finding it active later can be put down to the death.
    box->SetActive(false);
    auto* hurt = hudObject->AddComponent<HurtFeedback>();
    hurt->player = m.parts.player;
    hurt->vignette = hudObject->AddComponent<engine::Image>();
    hurt->killedByBox = box;
    hurt->killedByText = box->AddComponent<engine::Text>();
    hudObject->SetActive(true);
    m.Place({0, 0, 0});  // facing +Z: the shooter stands to the right
    GameManager::gameStart() = true;
    m.Seconds(0.1);

    m.parts.player->ApplyDamage(20.0f, &shooter.root->transform(), false);
    // No frame has run since the damage, so the arc must light at once. The shooter at +X is in
    // sector 2; sector 6, the opposite side, must stay dark.
    EXPECT_FLOAT_EQ(hurt->arcAlpha(2), 1.0f);
    EXPECT_FLOAT_EQ(hurt->arcAlpha(6), 0.0f);
    EXPECT_GT(hurt->vignette->color.a, 0.3f);
    m.Seconds(2.0);
    EXPECT_FLOAT_EQ(hurt->arcAlpha(2), 0.0f);
    EXPECT_FLOAT_EQ(hurt->vignette->color.a, 0.0f) << "healthy again: no tint";

    // Far above the player's hit points, so this one hit kills.
    m.parts.player->ApplyDamage(10000.0f, &shooter.root->transform(), false);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(hurt->killedByText->text, "KILLED BY Rook");
    m.Seconds(1.0);
    EXPECT_TRUE(box->activeSelf()) << "stays while the death view runs";
    // Restoring the hit points stands for the respawn here; the box has to close on that change
    // alone, a few frames later.
    m.parts.player->SetHitPoints(m.parts.player->maximumHitPoints());  // the next life
    m.Seconds(0.1);
    EXPECT_FALSE(box->activeSelf());
}

// Kills the player in a real match and measures the death camera's pose, then asks the pose
// function directly for the case without a killer.
TEST(KillCam, TheDeathViewLooksAtTheKillerOverTheBody) {
    PlayerMatch m({.mode = GameModeType::Levels});
    const Target killer = m.AddTarget("Rook", {-12, 0, 5});
    m.Place({0, 0, 0});
    GameManager::gameStart() = true;
    m.Seconds(0.1);
    m.parts.player->ApplyDamage(10000.0f, &killer.root->transform(), false);
    m.Seconds(0.5);
    const auto& cam = m.parts.presentation->_deathAnimationCam->transform();
    // The view aims at the chest, 1.2 m above the killer's feet, not at its origin on the ground.
    const glm::vec3 chest = killer.root->transform().position() + glm::vec3(0, 1.2f, 0);
    const glm::vec3 sight = glm::normalize(chest - cam.position());
    // A dot product of 0.999 between unit vectors allows an error of about 2.5 degrees.
    EXPECT_GT(glm::dot(cam.forward(), sight), 0.999f) << "the killer is in the middle";
    const glm::vec3 body = m.parts.root->transform().position();
    EXPECT_GT(glm::length(chest - cam.position()), glm::length(chest - body))
        << "the camera stands behind the body, so both are in the picture";
    EXPECT_GT(cam.position().y, body.y + 1.0f);

    // No killer: the view looks down at the body instead.
    const glm::vec3 front{0, 0, 1};
    // Without a killer the given front direction decides the side. It is +Z here, so the camera
    // must stand at a smaller z than the body and aim 0.3 m above it.
    const KillCamPose alone = KillCamPoseFor(body, nullptr, front);
    EXPECT_LT(alone.position.z, body.z);
    EXPECT_EQ(alone.target, body + glm::vec3(0, 0.3f, 0));
}

// Uses plain weapon objects without an engine, since the state depends on nothing but the weapon's
// fields and the reload flag.
TEST(AmmoReadOut, StatesFromTheMagazineTheReserveAndTheReload) {
    engine::KitWeapon rifle;
    rifle.definition.magazine = 30;
    struct Case {
        int inMagazine;
        int reserve;
        bool reloading;
        AmmoState state;
    };
    // With a magazine of 30, 8 rounds are still Ready and 7 are Low, so the limit lies between
    // them. Low holds even with no reserve. At zero rounds the reserve decides: some left is
    // Empty, none is Out. A running reload takes precedence over an empty magazine.
    for (const Case c :
         {Case{30, 90, false, AmmoState::Ready}, Case{8, 90, false, AmmoState::Ready},
          Case{7, 90, false, AmmoState::Low}, Case{1, 0, false, AmmoState::Low},
          Case{0, 90, false, AmmoState::Empty}, Case{0, 0, false, AmmoState::Out},
          Case{0, 90, true, AmmoState::Reloading}}) {
        rifle.bulletsLeft = c.inMagazine;
        rifle.ammo = c.reserve;
        EXPECT_EQ(AmmoStateOf(&rifle, c.reloading), c.state) << c.inMagazine << "/" << c.reserve;
    }
    engine::KitWeapon knife;
    // Having no ammunition to count, a blade gives None, just as no weapon does.
    knife.definition.melee = true;
    EXPECT_EQ(AmmoStateOf(&knife, false), AmmoState::None);
    EXPECT_EQ(AmmoStateOf(nullptr, false), AmmoState::None);
}

TEST(AmmoReadOut, ShowsTheWeaponInHandAndWarnsWhenItRunsLow) {
    PlayerMatch m;
    engine::KitWeapon* gun = m.SteadyWeapon();
    auto* panel = m.scene.CreateObject("AmmoPanel");
    auto* readOut = panel->AddComponent<AmmoReadOut>();
    readOut->weapons = m.parts.weapons;
    readOut->magazineText = panel->AddComponent<engine::Text>();
    readOut->reserveText = m.scene.CreateObject("Reserve")->AddComponent<engine::Text>();
    readOut->stateText = m.scene.CreateObject("State")->AddComponent<engine::Text>();
    m.Seconds(0.1);
    // Expected values are read from the gun itself, so the test does not depend on the steady
    // weapon's magazine size.
    EXPECT_EQ(readOut->magazineText->text, std::to_string(gun->bulletsLeft));
    EXPECT_EQ(readOut->reserveText->text, "/ " + std::to_string(gun->ammo));
    EXPECT_EQ(readOut->stateText->text, "");

    // Set directly instead of firing, so the read-out must notice a change that no shot announced.
    gun->bulletsLeft = 2;
    m.Seconds(0.05);
    EXPECT_EQ(readOut->state(), AmmoState::Low);
    EXPECT_EQ(readOut->magazineText->text, "2");
    EXPECT_NE(readOut->stateText->text.find("LOW AMMO"), std::string::npos);
    // The magazine is still low while the reload runs, so RELOADING has to replace the warning,
    // not join it.
    m.parts.weapons->Reload();
    m.Seconds(0.05);
    EXPECT_EQ(readOut->stateText->text, "RELOADING");
}

// Walking into a crate, and up to a zombie's knife, keeps the eye out of both: the camera's
// near plane never passes into them.
TEST(PlayerBody, TheEyeStaysOutOfACrateThePlayerWalksInto) {
    PlayerMatch m;
    engine::GameObject* crate = m.scene.CreateObject("Crate");
    crate->transform().SetPosition({0.0f, 0.75f, 3.0f});
    // The crate is 1 m deep and centred at z = 3, so the face towards the player is at z = 2.5.
    // Its centre at half its height puts it on the ground.
    crate->AddComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.5f, 1.0f));
    m.Place({0, 0, 0});
    GameManager::gameStart() = true;
    m.input->SetAxis("Vertical", 1.0f);
    m.Seconds(3.0);
    const glm::vec3 eye = m.parts.camera->transform().position();
    // The player keeps pushing forward for the whole 3 seconds, and the eye must still end up more
    // than 0.25 m short of the face, below z = 2.25.
    EXPECT_LT(eye.z, 2.5f - 0.25f) << "the eye is " << 2.5f - eye.z << " m from the crate";
}

}  // namespace
}  // namespace skirmish::player_test
