#pragma once

#include <string>

#include "data/game_mode_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

class K_PlayerStats;
class MatchRecord;
struct TeamTotals;

// The rules of one kind of match. The hub activates exactly one mode's object; activation
// hooks the mode to kills and to the clock's time-up and starts the clock and the mode's
// spawner, deactivation undoes that. Subclasses decide, after every kill and on time-up, whether
// the match is over, and report it only through GameManager::GameOver.
class GameMode : public engine::Component {
public:
    engine::Ref<engine::GameObject> killsBox;  // the mode's score box on the HUD
    GameModeData _data;
    engine::Ref<engine::GameObject> _spawner;  // the object of the mode's spawner, if any

    void OnEnable() override;
    void OnDisable() override;

    // A kill: r1 the killer's record, r2 the victim's.
    virtual void OnKill(K_PlayerStats* r1, K_PlayerStats* r2);
    // Decides whether the match is over. `_killed` is the victim, or null on time-up.
    virtual void CheckGameCondition(K_PlayerStats* _killed);
    // Stars earned in this match (objectives met, 0-3); modes without objectives earn none.
    virtual int getStars() const { return 0; }
    // What wins this match, in the player's words, for the intro under the mode's name. The
    // two-team modes: the first team to the kill target.
    virtual std::string ObjectiveLine() const;

protected:
    // The running match's record, whose sides (1: the player's team) the rules count. A record
    // the team manager never filled counts nobody, which is said once.
    const MatchRecord& Record() const;
    // The sums over side 1 (or 2) of the record.
    TeamTotals Totals(int team) const;
    // The clock ran out (false while the scene has no clock).
    static bool TimeIsUp();
    // The two-team end rule: team 1 (the player's) reaching `target` wins, and is tested first,
    // so both teams at the target is a win; then team 2 reaching it loses; at time-up team 1
    // wins only with strictly more, a draw is a loss.
    void EndOnTeamScores(int team1, int team2, int target) const;

private:
    engine::Subscription killSub_;
    engine::Subscription timeUpSub_;
    // The counts run every frame at time-up: an empty record is reported once.
    mutable bool warnedNoCounts_ = false;
};

}  // namespace skirmish
