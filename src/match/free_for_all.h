#pragma once

#include <vector>

#include "match/game_mode.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class miniProfileDisplay;

// Everybody against everybody: the match ends when anybody reaches the kill target or time is
// up, and the player wins when nobody has more kills (sharing the top is a win). Shows the
// player's and the best kill counts and a podium of the leaders.
class FreeForAll : public GameMode {
public:
    engine::Ref<engine::Text> _playerKillsText;
    engine::Ref<engine::Text> _maxKillsText;
    std::vector<engine::Ref<miniProfileDisplay>> top;  // podium cards, best first
    int _maxKills = 0;
    int _playerKills = 0;

    void Start() override;
    void CheckGameCondition(K_PlayerStats* _killed) override;

    void GetHighestKills();
    void UpdateUI();
    void GetTopPositionsData();

private:
    // Every combatant's record: team 1 rows, then team 2 rows, each in row order.
    std::vector<K_PlayerStats*> AllRecords() const;
};

}  // namespace skirmish
