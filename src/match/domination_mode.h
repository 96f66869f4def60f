#pragma once

#include "match/game_mode.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// Domination: every combatant standing in the capture zone earns a capture point per second
// (triggerCheck); a team's score is the sum of its members' points. The first team to the
// target wins; at time-up team 1 (the player's) wins only with strictly more points. The score
// is counted every physics step as well as on kills and time-up.
class DominationMode : public GameMode {
public:
    // Belongs to the current engine, like the hub's class-wide values (see GameManager); set by
    // the first domination rules created while none is live.
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<DominationMode>& instance();

    engine::Ref<engine::GameObject> _Trigger;  // the capture zone; bots walk to its position
    engine::Ref<engine::Text> _team1PointsText;
    engine::Ref<engine::Text> _team2PointsText;
    engine::Ref<engine::Image> _team1PointsFillBar;
    engine::Ref<engine::Image> _team2PointsFillBar;
    int _t1points = 0;
    int _t2points = 0;

    void Awake() override;
    void FixedUpdate() override;
    void CheckGameCondition(K_PlayerStats* _killed) override;
    std::string ObjectiveLine() const override;

private:
    void Redraw();
};

}  // namespace skirmish
