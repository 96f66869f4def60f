#pragma once

#include <string>
#include <vector>

#include "platform/core/object_template.h"
#include "platform/kit/kit_weapon.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class GameObject;
class KitMouseLook;
class KitWalker;
class KitWeaponEffects;
class PlayerWeaponSet;
class Scene;
}  // namespace engine

class K_PlayerStats;
class PlayertCharacterInGameAnimationHandler;

// Everything the player is made from.
struct PlayerSetup {
    std::string name = "Player";
    // The weapon set in weapon-id order; none: assets/kit_weapons.json.
    std::vector<engine::KitWeaponDefinition> weapons;
    // What the grenade weapon throws; none: the hand grenade the bots throw too.
    engine::ObjectTemplate grenade;
    // Give the player the stored "primaryWeapon" and "secondaryWeapon" (and the grenades) with
    // full reserves, the primary in hand from the first frame. Off for a scene whose in-match
    // kit panel hands the weapons out itself.
    bool equipStoredWeapons = true;
    // Played by the autopilot (headless matches) instead of the player's own controls.
    bool autopilot = false;
};

// The parts of a built player, for the scene that wires it to the hub, the HUD and the team
// manager.
struct PlayerParts {
    engine::GameObject* root = nullptr;    // tag "Player", layer 11
    engine::GameObject* camera = nullptr;  // "PlayerCamera", tag "MainCamera"
    engine::FirstPersonPlayer* player = nullptr;
    engine::KitWalker* walker = nullptr;
    engine::KitMouseLook* look = nullptr;
    engine::PlayerWeaponSet* weapons = nullptr;
    engine::KitWeaponEffects* effects = nullptr;
    K_PlayerStats* record = nullptr;
    PlayertCharacterInGameAnimationHandler* presentation = nullptr;
};

// Builds the player into `root` (which becomes the player's body): the capsule on the player's
// layer (11) tagged "Player" on a kinematic body, with its record, the walker, the look and the
// kit's player; the first-person camera with the weapon set (one child per weapon), the weapon
// effects and the scope lens; the camera rigs and the character display that film its death and the
// end of the match; and the match glue (gating, look sensitivity, automatic fire, hits, grenades,
// death). Feet at the object's origin. The scene still has to set the hub's _fp to `player`.
PlayerParts BuildPlayer(engine::GameObject& root, const PlayerSetup& setup = {});
// The same on a new root object in `scene`.
PlayerParts BuildPlayer(engine::Scene& scene, const PlayerSetup& setup = {});
// The same as an object template, for a scene that places the player where it is created.
engine::ObjectTemplate PlayerTemplate(PlayerSetup setup = {});

}  // namespace skirmish
