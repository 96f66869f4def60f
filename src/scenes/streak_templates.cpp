#include "scenes/streak_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "ai/k_ranged_weapon.h"
#include "combat/air_strike_jet.h"
#include "combat/exploder.h"
#include "combat/heli_strike.h"
#include "combat/score_streak_manager.h"
#include "combat/turret_system.h"
#include "data/sound_clips.h"
#include "hud/mini_map_marker.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/test_position.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/kit/kit_explosive.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "player/explosive_prop_blast.h"
#include "scenes/world_sounds.h"

namespace skirmish {

namespace {

using engine::GameObject;

constexpr glm::quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);

// The streaks' own guns: steady, accurate machine guns with magazines that last a strike. A
// shot reaches the gun's range and a little more, so the helicopter's reaches the ground from
// its height.
NpcWeaponDataAsset StreakGun(const char* name, float range) {
    auto data = std::make_shared<NpcWeaponData>();
    data->_WeaponName = name;
    data->damage = 10.0f;
    data->fireDelay = 0.1f;
    data->clipSize = 200;
    data->accuracy = 70.0f;
    data->range = range;
    data->reloadTime = 0.0f;
    data->_firesound = "turret_shot";
    return data;
}

constexpr float kSentryRange = 10.0f;
constexpr float kHeliGunRange = 40.0f;

GameObject* Child(GameObject& parent, const std::string& name, const glm::vec3& at) {
    GameObject* child = parent.scene().CreateObject(name, &parent.transform());
    child->transform().SetLocalPosition(at);
    return child;
}

// A gun that fights for `owner` (the turret's record), shooting from a muzzle in front of it.
K_RangedWeapon* AddGun(GameObject& head, const NpcWeaponDataAsset& data, K_PlayerStats* owner) {
    GameObject* gunObject = Child(head, "Gun", {0.0f, 0.0f, 0.4f});
    gunObject->SetLayer(engine::layers::kIgnoreRaycast);
    // Before the gun, which takes the source on its object when it is created.
    AddWorldSound(*gunObject, data->_firesound, 80.0f, false);
    auto* gun = gunObject->AddComponent<K_RangedWeapon>();
    gun->fireSound = data::SoundClip(data->_firesound);
    gun->weaponStats = data;
    gun->accuracy = data->accuracy;
    gun->myBody = owner;
    gun->shootingPoint = Child(*gunObject, "Muzzle", {0.0f, 0.0f, 0.5f});
    return gun;
}

}  // namespace

engine::ObjectTemplate SentryTurretTemplate(NpcWeaponDataAsset gun) {
    const NpcWeaponDataAsset data = gun ? gun : StreakGun("Sentry Gun", kSentryRange);
    return {"SentryTurret", [data](GameObject& root) {
                // The turret is scenery to the guns: its own parts never stop its shots. It
                // is set down half a metre below the player's origin, which is at the
                // player's feet, so its base reaches up from there to stand on the ground.
                root.SetLayer(engine::layers::kIgnoreRaycast);
                root.AddComponent<engine::BoxCollider>(glm::vec3(0.8f, 1.5f, 0.8f),
                                                       glm::vec3(0.0f, 0.75f, 0.0f));
                auto* record = root.AddComponent<K_PlayerStats>();
                auto* turret = root.AddComponent<TurretSystem>();
                GameObject* head = Child(root, "Head", {0.0f, 1.7f, 0.0f});
                head->SetLayer(engine::layers::kIgnoreRaycast);
                turret->_turret = head;
                turret->_guns.push_back(AddGun(*head, data, record));
                turret->_range = data->range;
                turret->_explosionPrefab = BlastTemplate("TurretBlast", "explosion_1", 2.0f);
            }};
}

engine::ObjectTemplate AirStrikeBombTemplate() {
    return {"AirStrikeBomb", [](GameObject& root) {
                // Bombs of one salvo neither set each other off nor push each other away.
                root.SetTag(Exploder::kMissileTag);
                root.AddComponent<engine::SphereCollider>(0.3f);
                root.AddComponent<engine::Rigidbody>(50.0f);
                auto* explosive = root.AddComponent<engine::KitExplosive>();
                explosive->explosionDamage = 250.0f;
                explosive->radius = 8.0f;
                explosive->explosion = BlastTemplate("BombBlast", "explosion_2", 2.5f);
                root.AddComponent<ExplosivePropBlast>();
                root.AddComponent<Exploder>();
                // A bomb that never meets anything (dropped off the map) does not stay forever.
                engine::Destroy(&root, 20.0f);
            }};
}

engine::ObjectTemplate StrikeMarkerTemplate() {
    return {"StrikeMarker",
            [](GameObject& root) { root.SetLayer(engine::layers::kIgnoreRaycast); }};
}

ScoreStreakRig BuildScoreStreaks(engine::Scene& scene, GameManager& hub,
                                 const StreakPlacement& placement, NpcWeaponDataAsset turretGun) {
    ScoreStreakRig rig;
    const glm::vec3 centre = placement.mapCentre;
    const float half = placement.mapSize * 0.5f;

    GameObject* managerObject = scene.CreateObject("ScoreStreaks");
    rig.manager = managerObject->AddComponent<ScoreStreakManager>();
    rig.manager->_TurretPrefab = SentryTurretTemplate(std::move(turretGun));

    // The overhead camera sees the whole playing area straight down.
    GameObject* top = scene.CreateObject("TopCamera");
    auto* camera = top->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 400.0f;
    camera->cullingMask = WithoutMapMarkers();
    const float height = half / std::tan(glm::radians(camera->fieldOfView) * 0.5f) + 10.0f;
    top->transform().SetPosition(centre + glm::vec3(0.0f, height, 0.0f));
    top->transform().LookAt(centre, {0.0f, 0.0f, 1.0f});
    auto* picker = top->AddComponent<TestPosition>();
    picker->marker = StrikeMarkerTemplate();
    top->SetActive(false);
    rig.topCamera = top;

    // The jet waits off the map's south-west corner at the picker's height, near enough that
    // its 200 m run reaches the far corner.
    GameObject* jetObject = scene.CreateObject("AirStrikeJet");
    jetObject->transform().SetPosition(
        centre + glm::vec3(-half - 20.0f, TestPosition::kPickHeight, -half - 20.0f));
    rig.jet = jetObject->AddComponent<AirStrikeJet>();
    rig.jet->Speed = 60.0f;
    rig.jet->_bombPrefab = AirStrikeBombTemplate();
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
        rig.jet->weaponHolder.push_back(Child(*jetObject, "BombBay", {x, -1.5f, 0.0f}));
    }
    AddWorldSound(*jetObject, "jet_flyby", 300.0f, true);
    jetObject->SetActive(false);

    GameObject* heliObject = scene.CreateObject("HeliStrike");
    rig.heli = heliObject->AddComponent<HeliStrike>();
    rig.heli->rotationSpeed = 20.0f;
    rig.heli->movementSpeed = 6.0f;
    rig.heli->attackTime = 30.0f;
    // The helicopter's gun: a turret under its nose that lives as long as the helicopter, and
    // reaches the ground from 25 m up.
    GameObject* gunObject = engine::Instantiate(
        SentryTurretTemplate(StreakGun("Helicopter Gun", kHeliGunRange)), &heliObject->transform());
    if (gunObject != nullptr) {
        gunObject->SetName("HeliGun");
        gunObject->transform().SetLocalPosition({0.0f, -1.5f, 2.0f});
        auto* gun = gunObject->GetComponent<TurretSystem>();
        gun->destroyAfter = 0.0f;
        gun->rotateOnIdle = false;
        gunObject->SetActive(false);
        rig.heli->ts = gun;
    }
    AddWorldSound(*heliObject, "heli_rotor", 200.0f, true, true);
    heliObject->SetActive(false);

    hub.topCamera = top;
    hub.tp = picker;
    hub.ASJ = rig.jet;
    hub.HS = rig.heli;
    return rig;
}

}  // namespace skirmish
