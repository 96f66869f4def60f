/*
 * Builds computer-controlled fighters, their weapons and their grenades in code, as templates
 * whose functions fill an empty object. SoldierTemplate wraps BuildSoldier, which assembles body,
 * model, weapon system, senses, AI states and labels on one root and joins them through
 * NPCSoldier. The weapon system and the grenade state receive templates rather than finished
 * objects. Damage parts, health bar and death events all refer to the single K_Health on the root.
 * Components are linked by setting their fields directly, so a part has to be created before the
 * step that refers to it.
 */
#include "scenes/soldier_template.h"

#include "ai/ai_foot_steps.h"
#include "ai/ai_state_machine.h"
#include "ai/alert_state.h"
#include "ai/attack_state.h"
#include "ai/capture_point_state.h"
#include "ai/chase_state.h"
#include "ai/dead_state.h"
#include "ai/enemy_animation_controller.h"
#include "ai/field_of_view.h"
#include "ai/idle_state.h"
#include "ai/k_enemy_health_bar.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/k_hit_box.h"
#include "ai/k_melee_weapon.h"
#include "ai/k_ranged_weapon.h"
#include "ai/k_weapon_ik.h"
#include "ai/npc_soldier.h"
#include "ai/npc_target_trigger.h"
#include "ai/npc_ui_manager.h"
#include "ai/soldier_model.h"
#include "ai/throw_grenade_state.h"
#include "app/game_mixer.h"
#include "combat/grenade.h"
#include "combat/k_damage_part.h"
#include "combat/k_health.h"
#include "data/asset_registry.h"
#include "data/sound_clips.h"
#include "hud/mini_map_marker.h"
#include "hud/world_label_fit.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "platform/scene_draw/particle_burst.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "scenes/npc_weapon_look.h"
#include "scenes/world_sounds.h"

namespace skirmish {

namespace {

// Body proportions, in metres above the feet (the bot's origin).
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.4f;
constexpr float kBodyCentre = 0.8f;
// With its centre at 1.68 the head spans 1.52 to 1.84 m, so the eye height of 1.6 lies inside it.
constexpr float kHeadRadius = 0.16f;
constexpr float kHeadCentre = 1.68f;
constexpr float kEyeHeight = 1.6f;
constexpr float kAgentRadius = 0.35f;
constexpr float kBodyMass = 70.0f;
// The muzzle must lie outside the body's own colliders: a shot's sweep that starts inside one
// would hit its own shooter.
constexpr glm::vec3 kHolder{0.2f, 1.35f, 0.25f};
// Relative to the weapon. With the weapon at the holder, the muzzle is 0.25 + 0.5 = 0.75 m in
// front of the body's axis, well beyond the body radius of 0.3.
constexpr glm::vec3 kMuzzle{0.0f, 0.0f, 0.5f};
// What a bot's triggers (its proximity sphere, a blade's edge) are there to feel: combatants.
// Leaving out the map keeps a sphere of 20-50 m from touching every box in it at every step.
constexpr std::uint32_t kOnlyCombatants =
    ~engine::LayerMask::GetMask({engine::layers::kPlayer, engine::layers::kCharacters});

// The layer is a required argument because it decides what shots and triggers meet, and parts of
// one bot differ in it.
engine::GameObject* Child(engine::GameObject& parent, const char* name, const glm::vec3& at,
                          int layer) {
    engine::GameObject* child = parent.engine().CreateObject(name, &parent.transform());
    child->transform().SetLocalPosition(at);
    child->SetLayer(layer);
    return child;
}

// An empty name means no sound and gives a null clip. A lookup supplied by the caller replaces the
// shared sound data entirely: a name it does not find is not tried there.
engine::AudioClipPtr Resolve(const SoundLookup& sounds, const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    return sounds ? sounds(name) : data::SoundClip(name);
}

// Makes one hittable region. Head and body carry separate colliders but point to the same
// K_Health, so damage to either counts against one total; isHead is what tells them apart.
K_DamagePart* Part(engine::GameObject& root, const char* name, const glm::vec3& at,
                   K_Health& health, bool head) {
    engine::GameObject* object = Child(root, name, at, engine::layers::kCharacters);
    object->SetTag("Flesh");
    if (head) {
        object->AddComponent<engine::SphereCollider>(kHeadRadius);
    } else {
        object->AddComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight);
    }
    auto* part = object->AddComponent<K_DamagePart>();
    part->_health = &health;
    part->isHead = head;
    return part;
}

// Builds the labels over the head and leaves references to them in `ui`, so the NPCUiManager must
// exist first. Bar, name and marker are children of one object and are scaled together.
void BuildHealthBar(engine::GameObject& root, K_Health& health, NPCUiManager& ui) {
    engine::GameObject* bar = Child(root, "HealthBar", {0.0f, 2.2f, 0.0f}, root.layer());
    auto* view = bar->AddComponent<K_EnemyHealthBar>();
    view->cd = &health;
    engine::GameObject* fill = Child(*bar, "Bar", {0.0f, 0.0f, 0.0f}, root.layer());
    view->_healthBar = fill->AddComponent<engine::Image>();
    view->_healthBar->sprite = "health_bar";
    // 100 units to the metre, so the marker's 24 units below are 24 cm.
    fill->AddComponent<engine::UiRect>()->size = {90.0f, 11.0f};  // 0.9 m by 11 cm
    view->healthBarObject = fill;
    fill->SetActive(false);  // shown only once the bot is hurt
    engine::GameObject* name = Child(*bar, "Name", {0.0f, 0.25f, 0.0f}, root.layer());
    view->_nameText = name->AddComponent<engine::Text>();
    view->_nameText->alignment = engine::Text::Align::Center;
    view->_NameBar = name;
    ui._eHealthBar = view;

    // Above the bar and scaled with it, so the stack of bar, name and marker keeps its spacing
    // at any distance.
    engine::GameObject* marker = Child(*bar, "TeamMarker", {0.0f, 0.42f, 0.0f}, root.layer());
    ui.teamindicator = marker->AddComponent<engine::Image>();
    ui.teamindicator->sprite = "team_marker";
    marker->AddComponent<engine::UiRect>()->size = {24.0f, 24.0f};

    auto* fit = bar->AddComponent<WorldLabelFit>();
    // The marker's centre is 0.42 above the bar and half its size is 0.12, which makes 0.54,
    // rounded up. Moving or enlarging the marker means changing this and the 0.55 in widthToHeight
    // too.
    fit->worldHeight = 0.55f;  // from the bar to the marker's top
    fit->minScreenHeight = 0.05f;
    fit->maxScreenHeight = 0.08f;
    fit->widthToHeight = 0.9f / 0.55f;  // as wide as the bar
    fit->health = &health;
    // Each label has a CanvasGroup of its own, so their opacity can differ.
    for (engine::GameObject* label : {fill, name, marker}) {
        fit->groups.emplace_back(label->AddComponent<engine::CanvasGroup>());
    }
    // Hangs from the root and not from the bar, so the scaling of the labels does not reach it.
    engine::GameObject* dot = Child(root, "MapMarker", {0.0f, 0.0f, 0.0f}, root.layer());
    ui.mapMarker = dot->AddComponent<MiniMapMarker>();
}

}  // namespace

// Every controller has the same parameters and layer and differs only in name, so code that sets
// "aim" or "fire" works with whichever one is in use. An empty name becomes "Soldier". Each call
// builds a new controller.
std::shared_ptr<const engine::AnimatorController> SoldierAnimatorController(
    const std::string& name) {
    return engine::AnimatorController::Builder(name.empty() ? "Soldier" : name)
        .Float("Z")
        .Float("X")
        .Bool("aim")
        .Trigger("fire")
        .Trigger("reload")
        .Trigger("throw")
        .Trigger("die")
        .Bool("dead")
        .Trigger("Ready")  // a character display raising its weapon (the level intro)
        .Layer("Grip", 1.0f, true)
        .Build();
}

// The controller and sounds are looked up once, when the template is made, and the function keeps
// them along with the data. Weapons made from one template therefore share them, and no lookup is
// needed when a weapon is created.
engine::ObjectTemplate NpcWeaponTemplate(const NpcWeaponDataAsset& data,
                                         const SoundLookup& sounds) {
    const auto controller = SoldierAnimatorController(data->_anim);
    const engine::AudioClipPtr fire = Resolve(sounds, data->_firesound);
    const engine::AudioClipPtr reload = Resolve(sounds, data->_reloadSound);
    return {data->_WeaponName, [data, controller, fire, reload](engine::GameObject& root) {
                root.SetLayer(engine::layers::kIgnoreRaycast);
                RouteWorldSound(*root.AddComponent<engine::AudioSource>());
                K_EnemyWeapon* weapon = nullptr;
                if (data->isMelee) {
                    auto* blade = root.AddComponent<K_MeleeWeapon>();
                    // The edge reaches as far as the bot engages from.
                    const float reach = data->range + 0.3f;
                    engine::GameObject* edge = Child(root, "HitBox", {0.0f, 0.0f, reach * 0.5f},
                                                     engine::layers::kIgnoreRaycast);
                    auto* box =
                        edge->AddComponent<engine::BoxCollider>(glm::vec3(0.8f, 1.6f, reach));
                    box->SetIsTrigger(true);
                    // The mask lists the layers to ignore, so it is the complement of the two that
                    // count.
                    box->SetExcludeLayers(kOnlyCombatants);
                    blade->_hitBox = edge->AddComponent<K_HitBox>();
                    // Off until it is switched on for a blow; otherwise the blade would touch
                    // people merely by being carried.
                    edge->SetActive(false);
                    weapon = blade;
                } else {
                    auto* gun = root.AddComponent<K_RangedWeapon>();
                    gun->leftHandTarget = Child(root, "LeftHand", {0.0f, -0.05f, 0.3f},
                                                engine::layers::kIgnoreRaycast);
                    // Child of the weapon, so the shot's origin follows the gun. The flash hangs
                    // from the muzzle in turn.
                    engine::GameObject* muzzle =
                        Child(root, "Muzzle", kMuzzle, engine::layers::kIgnoreRaycast);
                    gun->shootingPoint = muzzle;
                    engine::GameObject* flash = Child(*muzzle, "MuzzleFlash", {0.0f, 0.0f, 0.05f},
                                                      engine::layers::kIgnoreRaycast);
                    // A bright puff and a spray of sparks for the tenth of a second it shows.
                    auto* glow = flash->AddComponent<engine::MeshRenderer>(
                        engine::PrimitiveShape::Sphere, glm::vec3(0.14f, 0.14f, 0.24f),
                        engine::Color{1.0f, 0.85f, 0.4f, 1.0f});
                    glow->unlit = true;
                    auto* sparks = flash->AddComponent<engine::ParticleBurst>();
                    sparks->count = 6;
                    sparks->duration = 0.1f;
                    sparks->speed = 3.0f;
                    sparks->startSize = 0.06f;
                    // Switched off after its parts are set up, and handed to the gun, which needs
                    // the reference to show it.
                    flash->SetActive(false);
                    gun->muzzleFlashObject = flash;
                    weapon = gun;
                }
                // Common to blades and guns: from here on `weapon` is the base pointer to
                // whichever component was added. A new kind of weapon must set it before this
                // point.
                BuildNpcWeaponLook(root, *data, kMuzzle);
                weapon->weaponStats = data;
                weapon->animController = controller;
                weapon->fireSound = fire;
                weapon->reloadSound = reload;
            }};
}

engine::ObjectTemplate GrenadeTemplate() {
    return {"Grenade", [](engine::GameObject& root) {
                // Off the ray layers, so neither shots nor its own blast rays stop at it.
                root.SetLayer(engine::layers::kIgnoreRaycast);
                // Half a kilogram and under gravity, unlike the soldier's body, so the throw
                // follows an arc.
                auto* body = root.AddComponent<engine::Rigidbody>(0.5f);
                body->SetUseGravity(true);
                root.AddComponent<engine::SphereCollider>(0.08f);
                root.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere,
                                                        glm::vec3(0.11f, 0.13f, 0.11f),
                                                        engine::Color{0.25f, 0.3f, 0.16f, 1.0f});
                auto* g = root.AddComponent<grenade>();
                g->explosion = BlastTemplate("GrenadeBlast", "explosion_1", 2.0f);
                // Names the layers the blast concerns: props, the player and the characters. An
                // object on a layer outside this list is left out of the mask.
                g->blastMask = engine::LayerMask::GetMask(
                    {engine::layers::kProps, engine::layers::kPlayer, engine::layers::kCharacters});
            }};
}

// Fills `root` with a complete bot. Stats, weapon lists and grenade each come from `setup` when
// given, else from the shared defaults. The ranged list must hold at least one weapon, even for a
// zombie, because the trigger's radius is read from its first entry.
void BuildSoldier(engine::GameObject& root, const SoldierSetup& setup) {
    data::AssetRegistry& assets = root.engine().Facility<data::AssetRegistry>();
    const NpcStatsAsset stats = setup.stats ? setup.stats : assets.Get<NpcStats>();
    const auto weapons = setup.weapons ? setup.weapons : assets.Get<NpcWeaponLists>();
    root.SetName(setup.name);
    root.SetLayer(engine::layers::kCharacters);

    // Who it is and how it takes hits.
    auto* record = root.AddComponent<K_PlayerStats>();
    record->_name = setup.name;
    auto* health = root.AddComponent<K_Health>();
    // Sets the maximum and the current value together, so the bot starts at full health.
    health->_maxHitPoints = health->_hitPoints = setup.hitPoints;
    auto* body = root.AddComponent<engine::Rigidbody>(kBodyMass);
    // Kinematic, so forces do not push the body about while the navigation agent moves it.
    body->SetKinematic(true);
    // As a ragdoll the body is one capsule with its centre of mass at the feet: it could only
    // rock on the ground. It stays upright and slides where the blow sends it; the model lies
    // down along that path.
    body->SetFreezeRotation(true);
    Part(root, "Body", {0.0f, kBodyCentre, 0.0f}, *health, false);
    Part(root, "Head", {0.0f, kHeadCentre, 0.0f}, *health, true);
    // The two anchors are empty objects at 2.0 and 2.4 m, so damage and score texts rise from
    // different heights.
    engine::GameObject* dmgAnchor = Child(root, "DamageTextAnchor", {0.0f, 2.0f, 0.0f}, 0);
    health->dmgtextPos = dmgAnchor;
    engine::GameObject* scoreAnchor = Child(root, "ScoreTextAnchor", {0.0f, 2.4f, 0.0f}, 0);
    health->scoreTextPos = scoreAnchor;

    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->radius = kAgentRadius;
    agent->speed = stats->_walkSpeed;
    agent->angularSpeed = 360.0f;
    // A bot waiting for its first placement may stand anywhere; its spawn switches it on.
    agent->SetEnabled(setup.enabledOnCreate);
    auto* voice = root.AddComponent<engine::AudioSource>();
    RouteWorldSound(*voice);

    // The animated model, its grip and the hand that holds the weapon.
    engine::GameObject* model = Child(root, "Model", glm::vec3(0.0f), root.layer());
    // A soldier starts with the animation set of the first ranged weapon; a zombie has its own.
    auto* anim = model->AddComponent<engine::Animator>(SoldierAnimatorController(
        setup.zombie ? std::string("Zombie") : weapons->ranged.front()->_anim));
    model->AddComponent<EnemyAnimationController>();
    auto* look = model->AddComponent<SoldierModel>();
    if (setup.zombie) {
        look->zombie = true;
        look->skin = {0.55f, 0.66f, 0.45f, 1.0f};  // grey-green: no mistaking one for a soldier
    }
    engine::GameObject* holder = Child(*model, "WeaponHolder", kHolder, root.layer());
    // Five metres ahead at eye height, a child of the model, so the aim point turns with it.
    engine::GameObject* lookAt = Child(*model, "LookAt", {0.0f, kEyeHeight, 5.0f}, root.layer());
    engine::GameObject* hand = Child(*model, "GrenadeHand", {-0.25f, 1.5f, 0.2f}, root.layer());
    engine::GameObject* fake = Child(*hand, "FakeGrenade", glm::vec3(0.0f), root.layer());
    // The grenade shown in the hand is a stand-by object, hidden until the throwing state wants
    // it.
    fake->SetActive(false);
    // Stays null for a zombie. The weapon system and the hub both receive that null as their iK,
    // so code using it must allow for a bot without a grip.
    K_WeaponIK* grip = nullptr;
    if (!setup.zombie) {
        grip = model->AddComponent<K_WeaponIK>();
        grip->lookAtPosition = lookAt;
    }

    auto* arsenal = root.AddComponent<K_EnemyWeaponSystem>();
    arsenal->isMelee = setup.zombie;
    arsenal->randomizeWeapon = true;
    arsenal->_weaponHolder = holder;
    arsenal->iK = grip;
    // Both lists are filled for either kind of bot, and isMelee marks which kind this is. Only
    // templates are stored here; no weapon is created yet.
    for (const auto& data : weapons->ranged) {
        arsenal->_RangedWeapons.push_back(NpcWeaponTemplate(data, setup.sounds));
    }
    for (const auto& data : weapons->melee) {
        arsenal->_MeleeWeapons.push_back(NpcWeaponTemplate(data, setup.sounds));
    }

    // Eyes and the proximity trigger, both off the ray layers.
    engine::GameObject* eyes =
        Child(root, "Sensor", {0.0f, kEyeHeight, 0.0f}, engine::layers::kIgnoreRaycast);
    auto* fov = eyes->AddComponent<FieldOfView>();
    engine::GameObject* sphere =
        Child(root, "TargetTrigger", glm::vec3(0.0f, 1.0f, 0.0f), engine::layers::kIgnoreRaycast);
    // The bot's notice radius is the range of the first ranged weapon: a range of 30 gives a
    // sphere of 30 m around a point 1 m above the feet. Reordering the list can therefore change
    // how far off it reacts.
    auto* trigger = sphere->AddComponent<engine::SphereCollider>(weapons->ranged.front()->range,
                                                                 glm::vec3(0.0f), true);
    trigger->SetExcludeLayers(kOnlyCombatants);
    auto* watcher = sphere->AddComponent<NpcTargetTrigger>();

    // The hub, wired as an editor would: every reference set before anything wakes.
    auto* soldier = root.AddComponent<NPCSoldier>();
    soldier->_animComponent = anim;
    soldier->_model = model;
    soldier->_rbComponent = body;
    soldier->_ad = voice;
    soldier->_navmeshAgent = agent;
    soldier->rp = record;
    soldier->_weaponSystem = arsenal;
    soldier->iK = grip;
    soldier->_healthComponent = health;
    soldier->_npcStats = stats;
    soldier->_Fov = fov;
    soldier->_SphereTrigger = trigger;
    soldier->isGeneric = setup.zombie;
    soldier->SetEnabled(setup.enabledOnCreate);
    // The trigger was made before the hub existed, so its link back is set here.
    watcher->_npc = soldier;

    // The states sit side by side on the root, and the machine begins with the one named by
    // setup.startingState.
    root.AddComponent<IdleState>();
    root.AddComponent<AlertState>();
    root.AddComponent<ChaseState>();
    root.AddComponent<CapturePointState>();
    root.AddComponent<AttackState>();
    auto* thrower = root.AddComponent<ThrowGrenadeState>();
    thrower->grenadePrefab = setup.grenade ? setup.grenade : GrenadeTemplate();
    thrower->_fakeGrenade = fake;
    thrower->handPosition = hand;
    auto* dead = root.AddComponent<DeadState>();
    for (const auto& name : setup.deathSounds) {
        // A name that is empty still adds an entry, a null clip, so the list keeps the length of
        // the setup's.
        dead->deathSounds.push_back(Resolve(setup.sounds, name));
    }
    auto* machine = root.AddComponent<AiStateMachine>();
    machine->startingState = setup.startingState;
    // The hub and the machine refer to each other, so both links are set once both exist.
    machine->_npcSoldier = soldier;
    soldier->_FSM = machine;

    // Death and ragdoll, wired inside the tree.
    engine::Ref<NPCSoldier> soldierRef(soldier);
    engine::Ref<K_EnemyWeaponSystem> arsenalRef(arsenal);
    health->OnDeath.AddListener([soldierRef] {
        if (soldierRef) {
            soldierRef->OnDead();
        }
    });
    health->OnDeath.AddListener([arsenalRef] {
        if (arsenalRef) {
            arsenalRef->OnDead();
        }
    });
    health->OnRagdolled.AddListener([soldierRef] {
        if (soldierRef) {
            soldierRef->ActivateRagDoll();
        }
    });

    // What the player sees and hears.
    auto* ui = root.AddComponent<NPCUiManager>();
    ui->_healthComponent = health;
    BuildHealthBar(root, *health, *ui);
    engine::GameObject* feet = Child(root, "Feet", glm::vec3(0.0f), root.layer());
    auto* steps = root.AddComponent<AiFootSteps>();
    // A second source, apart from the voice on the root, so steps and voice can be set and played
    // independently.
    steps->footstepsFx = feet->AddComponent<engine::AudioSource>();
    RouteWorldSound(*steps->footstepsFx);
    for (const auto& name : setup.footSteps) {
        steps->footSteps.push_back(Resolve(setup.sounds, name));
    }
}

// The function owns the setup, so the template may outlive the caller's copy. BuildSoldier takes
// it as const, and so each bot made from the template starts from the same values.
engine::ObjectTemplate SoldierTemplate(SoldierSetup setup) {
    const std::string name = setup.name;
    return {name,
            [setup = std::move(setup)](engine::GameObject& root) { BuildSoldier(root, setup); }};
}

}  // namespace skirmish
