/*
 * Plays the player's shots, reloads, bullet impacts, footsteps and hurt sound from clips loaded
 * once in Awake. OnEnable ties the first three to the weapon set and the hurt sound to the
 * first-person player, so either can be absent without silencing the other. Footsteps have no
 * event: Update adds up the ground covered and plays one at each full stride.
 */
#include "player/player_sounds.h"

#include <glm/geometric.hpp>

#include "app/game_sounds_manager.h"
#include "app/sound_spots.h"
#include "data/sound_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"

namespace skirmish {
namespace {
constexpr float kMinStepSpeed = 0.5f;  // slower than this is standing, not walking
// Each name here must also stand in kClips, or Clip finds nothing to play for it.
const char* const kSteps[] = {"step_1", "step_2", "step_3", "step_4"};
const char* const kClips[] = {"grenade_pin", "knife_swing", "shotgun_shot", "sniper_shot",
                              "pistol_shot", "smg_shot",    "rifle_shot",   "hit_flesh_1",
                              "hit_flesh_2", "hit_metal_1", "hit_metal_2",  "player_hurt",
                              "step_1",      "step_2",      "step_3",       "step_4"};
}  // namespace

void PlayerSounds::Awake() {
    for (const char* name : kClips) {
        clips_.emplace(name, data::SoundClip(name));
    }
}

const engine::AudioClipPtr& PlayerSounds::Clip(const std::string& name) const {
    // A static empty pointer, so the reference returned for an unknown name outlives the call.
    static const engine::AudioClipPtr none;
    const auto it = clips_.find(name);
    return it == clips_.end() ? none : it->second;
}

// The order of the tests matters, since the first match wins: a weapon with several pellets and a
// long zoom still sounds like a shotgun.
const char* PlayerSounds::ShotClipName(const engine::KitWeaponDefinition& weapon) {
    if (weapon.isGrenade) {
        return "grenade_pin";
    }
    if (weapon.melee) {
        return "knife_swing";
    }
    if (weapon.pellets > 1) {
        return "shotgun_shot";
    }
    // A zoomFov of 0 must not count as a narrow view, hence the lower bound; 15 gives the sniper
    // sound, 40 falls through to the tests below.
    if (weapon.zoomFov > 0.0f && weapon.zoomFov <= 20.0f) {
        return "sniper_shot";
    }
    // All three limits must hold: a semi-automatic with 12 rounds and a range of 150 is a pistol,
    // one with 13 rounds ends up as a rifle.
    if (!weapon.automatic && weapon.magazine <= 12 && weapon.range <= 150.0f) {
        return "pistol_shot";
    }
    if (weapon.automatic && weapon.fireInterval < 0.09f) {
        return "smg_shot";
    }
    return "rifle_shot";
}

void PlayerSounds::OnEnable() {
    engine::PlayerWeaponSet* set = weapons.get();
    if (set) {
        fired_ = set->fired.Subscribe([this](const engine::KitShot& shot) {
            if (weaponFx && shot.weapon) {
                weaponFx->PlayOneShot(Clip(ShotClipName(shot.weapon->definition)),
                                      engine::CosmeticRandom::Range(0.85f, 1.0f));
            }
        });
        reloaded_ = set->reloadStep.Subscribe([](engine::KitWeapon&) {
            if (GameSoundsManager* service = GameSoundsManager::_instance().get()) {
                service->PlayReloadingSound();
            }
        });
        hit_ = set->hit.Subscribe([this](const engine::KitWeaponHit& hit) {
            SoundSpots* spots = SoundSpots::instance();
            if (!spots || (hit.tag != "Flesh" && hit.tag != "Metal")) {
                return;
            }
            // The upper bound is exclusive, so this gives 1 or 2, matching the two clips of each
            // kind.
            const int variant = engine::CosmeticRandom::Range(1, 3);
            const std::string kind = hit.tag == "Flesh" ? "hit_flesh_" : "hit_metal_";
            spots->PlayAt(Clip(kind + std::to_string(variant)), hit.point);
        });
    }
    if (engine::FirstPersonPlayer* body = player.get()) {
        hurt_ = body->damaged.Subscribe([this](float, engine::Transform*, bool) {
            if (weaponFx) {
                weaponFx->PlayOneShot(Clip("player_hurt"), 0.8f);
            }
        });
    }
}

void PlayerSounds::OnDisable() {
    fired_.Reset();
    reloaded_.Reset();
    hit_.Reset();
    hurt_.Reset();
}

void PlayerSounds::Update() {
    const engine::KitWalker* legs = walker.get();
    if (!legs || !feetFx || !legs->isGrounded()) {
        return;
    }
    const glm::vec3 v = legs->velocity();
    // Vertical speed is left out, so only movement across the ground counts towards a stride.
    const float speed = glm::length(glm::vec3(v.x, 0.0f, v.z));
    if (speed < kMinStepSpeed) {
        walked_ = strideLength * 0.5f;  // the first step comes soon after setting off
        return;
    }
    walked_ += speed * static_cast<float>(engine().time().deltaTime);
    if (walked_ >= strideLength) {
        // Subtracting keeps the overshoot, so the pace does not depend on the frame rate: at 1.95
        // of 1.9 metres, 0.05 carries over to the next step.
        walked_ -= strideLength;
        const int pick = engine::CosmeticRandom::Range(0, 4);
        feetFx->PlayOneShot(Clip(kSteps[pick]), legs->isCrouching() ? 0.4f : 0.8f);
    }
}

}  // namespace skirmish
