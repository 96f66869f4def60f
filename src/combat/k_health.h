#pragma once

#include <string>
#include <vector>

#include "combat/health_events.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class GameObject;
}

class K_PlayerStats;

// Hit points of a bot or of a destructible object the game scores, and the kill credit that
// follows from them. Hits arrive only through a K_DamagePart on one of the body's colliders.
//
// A combatant takes no damage from its own team; when it dies its killer gets the kill and 100
// points, everybody else who hurt it during this life 20, and the match hub hears of the kill.
// A destructible object (isObject) takes damage from anybody, five times as much from anything
// but the player, and only raises its events.
class K_Health : public engine::Component {
    double shieldedUntil_ = -1.0;

public:
    // Pool tags of the floating texts a hit and a kill show.
    static constexpr const char* kDamageTextTag = "DamageText";
    static constexpr const char* kScoreTextTag = "ScoreText";
    // Damage a destructible object takes from bots and strikes, for each point of hit damage.
    static constexpr float kObjectDamageFromNonPlayers = 5.0f;
    static constexpr int kKillScore = 100;
    static constexpr int kAssistScore = 20;

    // A killing headshot by the player. The match UI shows its banner on it (and counts the
    // objective); with no UI in the scene nothing happens.
    // Belongs to the current engine, like the hub's class-wide events (see GameManager).
    static engine::Event<>& OnPlayerHeadShotKill();

    float _hitPoints = 100.0f;
    float _maxHitPoints = 100.0f;  // restored whenever the component is enabled
    bool isdead = false;
    HealthEvents OnDamage;     // after every accepted hit
    HealthEvents OnDeath;      // once, when the hit points fall to 0 or below
    HealthEvents OnRagdolled;  // right after OnDeath when the killing hit asked for a ragdoll
    engine::Ref<K_PlayerStats> _lastHitBy;  // survives respawns
    // Every distinct attacker of this life, in the order of their first accepted hit.
    std::vector<engine::Ref<K_PlayerStats>> _assistBy;
    bool isObject = false;
    // Anchors of the floating texts (objects whose transform places them); none = no texts.
    engine::Ref<engine::GameObject> dmgtextPos;
    engine::Ref<engine::GameObject> scoreTextPos;
    engine::Ref<K_PlayerStats> _player;  // the player's record, looked up on the first hit

    void OnEnable() override;

    // A spawn shield: no hit is accepted for `seconds` of game time or until this body's owner
    // fires (EndShield). Free-for-all places a fighter among nine rivals, and a life that ends
    // before it could turn round is no fight at all.
    void Shield(float seconds);
    void EndShield() { shieldedUntil_ = -1.0; }
    bool shielded() const;

    // Dead, and the death came in the physics step that is running now. Two blows that land in
    // one step are simultaneous: a wielder cut down in it still lands its own cut.
    bool diedThisStep() const;

    // The one way to hurt this body. `rp` is the attacker's record: a hit without one is
    // dropped. `triggerRagdoll` asks for OnRagdolled if the hit kills; `_headShot` marks a hit
    // on the head (the damage part has already tripled it).
    void ApplyDamage(float Damage, bool triggerRagdoll, K_PlayerStats* rp, bool _headShot);

private:
    void FindPlayer();
    void CreditKill(K_PlayerStats& killer, bool headShot);
    // The player's hits while this body's damage number still shows add up on that number,
    // so a burst reads as one total instead of numbers drawn over each other.
    void ShowPlayerDamage(float damage);
    engine::GameObject* ShowFloatingText(const char* poolTag, const engine::GameObject& anchor,
                                         float sidewaysOffset, const std::string& text) const;

    engine::Ref<engine::GameObject> damageLabel_;
    float shownDamage_ = 0.0f;
    double diedAtStep_ = -1.0;  // the physics step's clock at death; below 0: not in a step
};

}  // namespace skirmish
