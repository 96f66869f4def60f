/*
 * Gives bot weapons their shared sound handling: the audio source is taken from the weapon's own
 * object, and a missing source or clip means silence.
 */
#include "ai/k_enemy_weapon.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace skirmish {

void K_EnemyWeapon::Awake() {
    ad = gameObject().GetComponent<engine::AudioSource>();
}

void K_EnemyWeapon::PlayFireSound() {
    if (ad && fireSound) {
        ad->PlayOneShot(fireSound, engine::CosmeticRandom::Range(0.5f, 1.0f));
    }
}

}  // namespace skirmish
