#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/fsm_state.h"
#include "data/npc_stats.h"
#include "data/npc_weapon_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/object_template.h"

namespace skirmish {

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

// Turns a sound name of a data asset into a clip. The default gives a silent clip of that name
// (there are no sound files yet); a scene with a sound catalogue passes its own.
using SoundLookup = std::function<engine::AudioClipPtr(const std::string& name)>;

// Everything a bot template is made from.
struct SoldierSetup {
    std::string name = "Soldier";
    // None: the shipped assets of the engine's registry (npc_stats.json, npc_weapons.json).
    NpcStatsAsset stats;
    std::shared_ptr<const NpcWeaponLists> weapons;
    float hitPoints = 100.0f;
    // The zombie: melee only, a model without a grip rig (death by the trigger "die").
    bool zombie = false;
    FsmState startingState = FsmState::idle;
    // Bots wait for the spawner to enable their NPCSoldier at the end of a placement; tests
    // that place bots themselves may have it enabled at once.
    bool enabledOnCreate = false;
    engine::ObjectTemplate grenade;  // none: GrenadeTemplate()
    SoundLookup sounds;              // none: the shipped clips (assets/sounds)
    std::vector<std::string> deathSounds{"death_cry_1", "death_cry_2", "death_cry_3"};
    std::vector<std::string> footSteps{"step_1", "step_2", "step_3", "step_4"};
};

// Fills `root` with a complete bot: its body on the characters' layer (13) with a body and a
// head damage part tagged "Flesh", health wired to the soldier, weapon system and ragdoll, the
// navigation agent, the animated model with the weapon grip, the audio sources, the sensor, the
// sphere trigger on the ignore-raycast layer (2), the weapon holder and the presentation.
void BuildSoldier(engine::GameObject& root, const SoldierSetup& setup);
// The same as an object template, for the team manager and the spawners.
engine::ObjectTemplate SoldierTemplate(SoldierSetup setup);

// The bots' hand grenade: a small body on the ignore-raycast layer with the grenade's fuse.
engine::ObjectTemplate GrenadeTemplate();

// One bot weapon made from its data: a gun with grip, muzzle and flash, or a blade with its hit
// box.
engine::ObjectTemplate NpcWeaponTemplate(const NpcWeaponDataAsset& data, const SoundLookup& sounds);

// The body-animation set of one weapon kind ("Rifle", "Pistol", "Knife", ...): every parameter
// the states set and the grip layer (1) with its inverse-kinematics pass.
std::shared_ptr<const engine::AnimatorController> SoldierAnimatorController(
    const std::string& name);

}  // namespace skirmish
