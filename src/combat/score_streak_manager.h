#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"

namespace skirmish {

class K_PlayerStats;
class ScoreStreakBtn;

// The score streaks of one match: every kill the player makes fills each streak button by 100
// points, and the buttons call their rewards through here: a sentry turret set down in front of
// the player, or an air or helicopter strike on a point the player picks from above. Bots have
// no streaks. One per match scene; the last one created is the instance.
class ScoreStreakManager : public engine::Component {
public:
    static constexpr float kPointsPerKill = 100.0f;
    // A turret stands this far ahead of the player, and needs a clear sphere of this radius on
    // the way there.
    static constexpr float kTurretDistance = 2.0f;
    static constexpr float kRoomRadius = 1.0f;

    std::vector<engine::Ref<ScoreStreakBtn>> scorestreaks;
    // The manager of the running match, one per engine: the last one created.
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<ScoreStreakManager>& instance();
    engine::ObjectTemplate _TurretPrefab;
    std::uint32_t _mask = engine::LayerMask::Layer(engine::layers::kProps);  // blocks a turret
    engine::Ref<K_PlayerStats> player;  // found on first use: the record on the hub's player

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Kill listener: a is the killer's record, b the victim's.
    void OnNewKill(K_PlayerStats* a, K_PlayerStats* b);

    // Places a turret in front of the player; false when there is no room.
    bool SpawnTurret();
    // Hand the target picking to the hub; always true.
    bool DoAirStrike();
    bool DoChopperStrike();
    // Room for a turret: nothing of _mask within the sphere's sweep.
    bool canSpawnTurret(glm::vec3 SpawnPos, glm::vec3 direction) const;

private:
    K_PlayerStats* ThePlayer();

    engine::Subscription killSub_;
};

}  // namespace skirmish
