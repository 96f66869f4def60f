#include "scenes/player_template.h"

#include "ai/soldier_model.h"
#include "data/kit_weapons.h"
#include "hud/mini_map_marker.h"
#include "loadout/stored_kit.h"
#include "loadout/weapon_skin_update.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_view_model.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_effects.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_draw/line_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "player/autopilot.h"
#include "player/cam_and_weap_anims.h"
#include "player/character_display_pose.h"
#include "player/cursor_lock_hide.h"
#include "player/gun_scope.h"
#include "player/kill_cam.h"
#include "player/player_death.h"
#include "player/player_grenades.h"
#include "player/player_match_controls.h"
#include "player/player_shots.h"
#include "player/playert_character_in_game_animation_handler.h"
#include "progress/pref_keys.h"
#include "scenes/soldier_template.h"

namespace skirmish {

namespace {

constexpr float kCapsuleRadius = 0.35f;
// The capsule and an arm's length in front of the eye, which a bot standing close must not
// reach into.
constexpr float kNavObstacleRadius = 0.6f;
// Where the character display holds its rifle, as a bot holds its weapon.
constexpr glm::vec3 kDisplayWeaponHolder{0.2f, 1.35f, 0.25f};

// The rifle the player's character carries when seen from outside: drawn only, never fired.
NpcWeaponDataAsset DisplayRifle() {
    NpcWeaponData rifle;
    rifle._WeaponName = "Rifle";
    rifle._anim = "Rifle";
    rifle.range = 22.0f;
    rifle.fireDelay = 0.12f;
    rifle.clipSize = 30;
    return std::make_shared<const NpcWeaponData>(rifle);
}
constexpr float kCapsuleHeight = 1.8f;

engine::GameObject* Child(const std::string& name, engine::GameObject& parent, bool active = true) {
    engine::GameObject* child = parent.engine().CreateObject(name, &parent.transform());
    child->SetActive(active);
    return child;
}

// The weapons, one child of the set each, in id order.
void AddWeapons(engine::PlayerWeaponSet& set, const PlayerSetup& setup) {
    const std::vector<engine::KitWeaponDefinition> definitions =
        setup.weapons.empty() ? LoadKitWeapons(KitWeaponsFile()) : setup.weapons;
    for (const engine::KitWeaponDefinition& definition : definitions) {
        engine::GameObject* model = Child(definition.name, set.gameObject());
        auto* weapon = model->AddComponent<engine::KitWeapon>(definition);
        if (definition.isGrenade) {
            weapon->projectile = setup.grenade ? setup.grenade : GrenadeTemplate();
        }
        set.weapons.push_back(weapon);
    }
}

// What the in-match kit panel hands out, given from the first frame so the player never stands
// unarmed before the panel wakes: the two equipped weapons (a stored number the catalogue does
// not know falls back to the chosen weapon's) with full reserves and the grenades, the primary
// in hand.
void Equip(engine::PlayerWeaponSet& set, const ItemCatalogue* catalogue) {
    const int primary =
        catalogue ? StoredEquippedWeapon(*catalogue, true).weaponId : prefs::primaryWeapon.Get();
    const int secondary =
        catalogue ? StoredEquippedWeapon(*catalogue, false).weaponId : prefs::secondaryWeapon.Get();
    for (int id = 0; id < set.weaponCount(); ++id) {
        engine::KitWeapon* weapon = set.WeaponAt(id);
        if (id == primary || id == secondary || weapon->definition.isGrenade) {
            weapon->haveWeapon = true;
            weapon->Refill();
        }
    }
    set.startingWeapon = set.WeaponAt(primary) ? primary : secondary;
}

// The view through the scope, on its own screen canvas under the HUD's: the round lens picture
// as tall as the screen, black on either side of it however wide the screen is.
void BuildScopeLens(engine::GameObject& lens) {
    constexpr float kHeight = 720.0f;  // reference pixels: the canvas's full height
    auto* canvas = lens.AddComponent<engine::Canvas>();
    canvas->sortingOrder = -1;
    canvas->referenceHeight = kHeight;
    const auto piece = [&](const char* name, glm::vec2 pivot, glm::vec2 at, glm::vec2 size,
                           const char* sprite) {
        engine::GameObject* o = Child(name, lens);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->pivot = pivot;
        rect->anchoredPosition = at;
        rect->size = size;
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->color = sprite[0] ? engine::colors::white : engine::colors::black;
        image->raycastTarget = false;
    };
    piece("Glass", {0.5f, 0.5f}, {0.0f, 0.0f}, {kHeight, kHeight}, "scope_lens");
    // Overlapping the glass by a pixel, so no seam of the world shows at its edges.
    piece("Left", {1.0f, 0.5f}, {1.0f - kHeight / 2, 0.0f}, {4 * kHeight, kHeight + 2}, "");
    piece("Right", {0.0f, 0.5f}, {kHeight / 2 - 1.0f, 0.0f}, {4 * kHeight, kHeight + 2}, "");
}

}  // namespace

PlayerParts BuildPlayer(engine::Scene& scene, const PlayerSetup& setup) {
    return BuildPlayer(*scene.CreateObject(setup.name), setup);
}

engine::ObjectTemplate PlayerTemplate(PlayerSetup setup) {
    return {setup.name, [setup](engine::GameObject& root) { BuildPlayer(root, setup); }};
}

PlayerParts BuildPlayer(engine::GameObject& rootObject, const PlayerSetup& setup) {
    PlayerParts parts;
    engine::GameObject* root = &rootObject;
    root->SetName(setup.name);
    parts.root = root;
    root->SetTag("Player");
    root->SetLayer(engine::layers::kPlayer);
    root->AddComponent<engine::CapsuleCollider>(kCapsuleRadius, kCapsuleHeight,
                                                glm::vec3(0.0f, kCapsuleHeight * 0.5f, 0.0f));
    auto* body = root->AddComponent<engine::Rigidbody>(70.0f);
    body->SetKinematic(true);  // the walker moves it
    // Bots walk round the player rather than into the body, and stop where their arms and
    // blades stay out of the camera.
    root->AddComponent<engine::NavMeshObstacle>()->radius = kNavObstacleRadius;
    body->SetFreezeRotation(true);
    parts.record = root->AddComponent<K_PlayerStats>();
    parts.record->_name = setup.name;

    // The eye, with the weapons in front of it.
    engine::GameObject* camera = Child("PlayerCamera", *root);
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->SetLayer(engine::layers::kPlayer);
    // The mini-map's markers float over the map for its camera alone.
    camera->AddComponent<engine::Camera>()->cullingMask = WithoutMapMarkers();
    parts.camera = camera;
    camera->AddComponent<CamAndWeapAnims>();
    parts.effects = camera->AddComponent<engine::KitWeaponEffects>();
    parts.weapons = camera->AddComponent<engine::PlayerWeaponSet>();
    parts.weapons->aimOrigin = camera;
    parts.weapons->effects = parts.effects;
    AddWeapons(*parts.weapons, setup);
    auto* viewModel = camera->AddComponent<engine::KitViewModel>();
    viewModel->weapons = parts.weapons;
    // Each weapon's drawn parts, for the kit panel to dress in the weapon's skin.
    viewModel->BuildModels();
    for (const engine::Ref<engine::KitWeapon>& weapon : parts.weapons->weapons) {
        auto* skin = weapon->gameObject().AddComponent<WeaponSkinUpdate>();
        for (engine::MeshRenderer* r :
             viewModel->RenderersOf(engine::KitViewModel::KindOf(weapon->definition))) {
            skin->_Mymeshes.emplace_back(r);
        }
    }
    const ItemCatalogueAsset catalogue = CatalogueOrNone();
    if (setup.equipStoredWeapons) {
        Equip(*parts.weapons, catalogue.get());
    }

    parts.walker = root->AddComponent<engine::KitWalker>();
    parts.look = root->AddComponent<engine::KitMouseLook>();
    parts.look->cameraPivot = camera;
    parts.player = root->AddComponent<engine::FirstPersonPlayer>();
    parts.player->playerCamera = camera;

    // Scope lens: an overlay shown while aiming down the sights.
    engine::GameObject* lens = Child("ScopeLens", *camera, false);
    BuildScopeLens(*lens);
    auto* scope = camera->AddComponent<gunScope>();
    scope->_fpsplayercomponent = parts.player;
    scope->_lens = lens;
    scope->_weapons = parts.weapons;

    // The outside view of the player's own character: its death and the end of the match.
    engine::GameObject* rig = Child("CharacterPresentation", *root);
    engine::GameObject* deathCam = Child("DeathCamera", *rig, false);
    engine::GameObject* finalCam = Child("FinalCamera", *rig, false);
    for (engine::GameObject* cam : {deathCam, finalCam}) {
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->AddComponent<engine::Camera>()->cullingMask = WithoutMapMarkers();
    }
    deathCam->transform().SetLocalPosition(glm::vec3(0.0f, 3.0f, -3.0f));
    deathCam->transform().LookAt(root->transform().position());
    auto* killCam = deathCam->AddComponent<KillCam>();
    killCam->body = root;
    // The killer's sight cone, outlined on the ground while the death view shows its side.
    auto* cone = Child("KillerSightCone", *deathCam)->AddComponent<engine::LineRenderer>();
    cone->startWidth = cone->endWidth = 0.08f;
    cone->startColor = cone->endColor = engine::Color{1.0f, 0.85f, 0.25f, 0.9f};
    cone->SetEnabled(false);
    killCam->sightCone = cone;
    finalCam->transform().SetLocalPosition(glm::vec3(0.0f, 1.4f, 2.5f));
    finalCam->transform().LookAt(root->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    engine::GameObject* display = Child("CharacterDisplay", *rig, false);
    parts.presentation = rig->AddComponent<PlayertCharacterInGameAnimationHandler>();
    // The player's character as the soldier chosen on the character screen, rifle in hand.
    engine::GameObject* character = Child("Character", *display);
    auto* animator = character->AddComponent<engine::Animator>(SoldierAnimatorController("Rifle"));
    auto* characterModel = character->AddComponent<SoldierModel>();
    if (catalogue) {
        characterModel->character = catalogue->Character(StoredCharacterForMatch(*catalogue))->look;
    }
    engine::GameObject* holder = Child("WeaponHolder", *character);
    holder->transform().SetLocalPosition(kDisplayWeaponHolder);
    // Built in place (the display is still hidden, so nothing wakes before it is shown).
    NpcWeaponTemplate(DisplayRifle(), nullptr).build(*Child("Rifle", *holder));
    auto* displayPose = display->AddComponent<CharacterDisplayPose>();
    displayPose->_handler = parts.presentation;
    displayPose->_animator = animator;
    displayPose->_body = character;
    parts.presentation->_deathAnimationCam = deathCam;
    parts.presentation->_finalAnimationCam = finalCam;
    parts.presentation->_playerCam = camera;
    parts.presentation->_PDM = display;
    parts.presentation->killCam = killCam;

    // The match glue; the grenade stock is read after the weapons exist.
    root->AddComponent<PlayerMatchControls>();
    root->AddComponent<PlayerShots>();
    root->AddComponent<PlayerGrenades>();
    auto* death = root->AddComponent<PlayerDeath>();
    death->animationHandler = parts.presentation;
    root->AddComponent<CursorLockHide>();
    if (setup.autopilot) {
        root->AddComponent<AutopilotSwitch>();
    }
    return parts;
}

}  // namespace skirmish
