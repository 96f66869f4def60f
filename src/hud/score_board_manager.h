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

// The in-match scoreboard: one row per combatant, in team order (row i of _team1Stats shows slot
// i of the match record's side 1, that is K_TeamManager::_team1[i]), and the two team kill
// totals, all drawn from the match record. The hub enables it only in the MP modes.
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
    // Points every row at the record of its slot; rows past a side's members show nobody.
    void LinkRows();

    // The kills of the match record's side 1 (2).
    int Team1Kills() const;
    int Team2Kills() const;

private:
    engine::Subscription killSub_;
    engine::Subscription sidesSub_;
};

}  // namespace skirmish
