#pragma once

#include <map>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class AudioSource;
class FirstPersonPlayer;
class KitWalker;
class PlayerWeaponSet;
struct KitWeaponDefinition;
}  // namespace engine

// What the player hears of their own body: each shot in the sound of its weapon's kind, the
// reload through the sound service, the impacts of their bullets on flesh and metal, their
// footsteps paced by how fast they go, and a grunt when hurt.
class PlayerSounds : public engine::Component {
public:
    engine::Ref<engine::PlayerWeaponSet> weapons;
    engine::Ref<engine::KitWalker> walker;
    engine::Ref<engine::FirstPersonPlayer> player;
    engine::Ref<engine::AudioSource> weaponFx;
    engine::Ref<engine::AudioSource> feetFx;

    // The shot clip of a weapon: its kind is read from what it is (a grenade, a blade,
    // pellets, a long zoom, a short-ranged semi-automatic, a fast automatic, else a rifle).
    static const char* ShotClipName(const engine::KitWeaponDefinition& weapon);

    // Metres walked between two footsteps: faster movement steps more often.
    float strideLength = 1.9f;

    // Loads every clip it may play, so a missing one fails when the player is made, naming it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const engine::AudioClipPtr& Clip(const std::string& name) const;

    std::map<std::string, engine::AudioClipPtr> clips_;
    float walked_ = 0.0f;

    engine::Subscription fired_;
    engine::Subscription reloaded_;
    engine::Subscription hit_;
    engine::Subscription hurt_;
};

}  // namespace skirmish
