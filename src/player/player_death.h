#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class Transform;
}  // namespace engine

class PlayertCharacterInGameAnimationHandler;

// What the player's death means in a match: the killer is credited (kill and 100 points) and
// the player's death counted, the hub hears of the kill, the death is filmed from outside, and
// in the MP modes the player comes back 5 seconds later. A death from nobody with a record (a
// fall, a blast with no thrower, the player's own air strike) is still a death and the hub
// still hears of it (with no killer), so the mode's rules see it, but no one earns a kill.
class PlayerDeath : public engine::Component {
public:
    static constexpr float kRespawnSeconds = 5.0f;
    static constexpr int kKillScore = 100;

    engine::Ref<engine::FirstPersonPlayer> player;  // the object's own when unset
    engine::Ref<PlayertCharacterInGameAnimationHandler> animationHandler;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDied(engine::Transform* attacker);

    engine::Subscription diedSub_;
};

}  // namespace skirmish
