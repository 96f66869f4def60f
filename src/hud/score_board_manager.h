#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class K_PlayerStats;
class playerScoreStatsUI;

// The in-match scoreboard: one row per combatant, in team order (row i of _team1Stats belongs to
// K_TeamManager::_team1[i]), and the two team kill totals. The game modes read each
// combatant's record through these rows. The hub enables it only in the MP modes.
class ScoreBoardManager : public engine::Component {
public:
    // Belongs to the current engine (see GameManager); set by the first scoreboard created
    // while none is live.
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<ScoreBoardManager>& instance();

    std::vector<engine::Ref<playerScoreStatsUI>> _team1Stats;
    std::vector<engine::Ref<playerScoreStatsUI>> _team2Stats;
    engine::Ref<engine::GameObject>
        _scoreBoard;  // the panel; rows redraw on kills only while shown
    engine::Ref<engine::Text> t1KillsText;
    engine::Ref<engine::Text> t2KillsText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Kill listener: redraws the visible rows and the team totals.
    void OnUpdateScoreCard(K_PlayerStats* r1, K_PlayerStats* r2);

    // Sum of `kills` over the first rows of a team, as many as the team manager's array holds.
    int Team1Kills() const;
    int Team2Kills() const;

private:
    engine::Subscription killSub_;
};

}  // namespace skirmish
