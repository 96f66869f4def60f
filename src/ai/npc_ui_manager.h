#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class Image;
}

class K_EnemyHealthBar;
class K_Health;
class K_PlayerStats;
class MiniMapMarker;

// What the player sees of a bot besides its body: the team-coloured marker above it, its dot on
// the mini-map (gone while it is dead) and its floating health bar with its name.
class NPCUiManager : public engine::Component {
public:
    engine::Ref<MiniMapMarker> mapMarker;
    engine::Ref<engine::Image> teamindicator;
    engine::Ref<K_EnemyHealthBar> _eHealthBar;
    engine::Ref<K_Health> _healthComponent;
    engine::Ref<K_PlayerStats> _rp;  // taken from the bot's object when enabled

    void OnEnable() override;
    void OnDisable() override;

    void OnInit();
    void UpdateEveryThing();
    void OnDamage();
    void OnDeath();

private:
    engine::Routine InitAfter(float seconds);
    void ShowMapMarker(bool shown);

    engine::Subscription damageSub_;
    engine::Subscription deathSub_;
};

}  // namespace skirmish
