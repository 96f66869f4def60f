#pragma once

#include <memory>

#include "data/npc_weapon_data.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class K_PlayerStats;

// Base of a bot's weapons (and of the score-streak turret's gun): its data, its accuracy this
// life, its owner and whether it has shots left. Ordered to fire by the weapon system; a weapon
// that is already firing, or has nothing to fire at, ignores the order.
class K_EnemyWeapon : public engine::Component {
public:
    NpcWeaponDataAsset weaponStats;
    float accuracy = 50.0f;               // overwritten at every spawn
    engine::Ref<engine::AudioSource> ad;  // on the weapon's object, taken when created
    engine::Ref<K_PlayerStats> myBody;    // the owner, credited with the hits
    bool haveAmmo = true;
    // The data's sounds, as the template resolved them (none: silent).
    engine::AudioClipPtr fireSound;
    engine::AudioClipPtr reloadSound;
    // The body animations that go with the weapon; the bot's animator switches to them at spawn.
    std::shared_ptr<const engine::AnimatorController> animController;

    void Awake() override;

    virtual void FireWeapon(engine::GameObject* target, engine::Animator* anim, int firecount) {}
    virtual void PlayReloadingSound() {}
    virtual void refillAmmo() {}
    virtual void StopFire() {}

protected:
    // Plays the fire sound once at a random volume between 0.5 and 1, when there is one.
    void PlayFireSound();
};

}  // namespace skirmish
