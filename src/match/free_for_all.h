#pragma once

#include <vector>

#include "match/game_mode.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// Everybody against everybody: the match ends when anybody reaches the kill target or time is
// up, and the player wins when nobody has more kills (sharing the top is a win). Shows the
// player's and the best kill counts, and ranks the combatants for the leaders' podium.
class FreeForAll : public GameMode {
public:
    // The ranking changed while the match runs: every combatant's record, most kills first. The
    // podium on the HUD subscribes while it is enabled. Belongs to the current engine, like the
    // hub's class-wide values (see GameManager); the records are only valid during the call.
    static engine::Event<const std::vector<K_PlayerStats*>&>& OnTopPositions();

    engine::Ref<engine::Text> _playerKillsText;
    engine::Ref<engine::Text> _maxKillsText;
    int _maxKills = 0;
    int _playerKills = 0;

    void Start() override;
    void CheckGameCondition(K_PlayerStats* _killed) override;
    std::string ObjectiveLine() const override;

    void GetHighestKills();
    void UpdateUI();
    // Ranks every combatant by kills and raises OnTopPositions with the ranking.
    void GetTopPositionsData();

private:
    // Every combatant's record: side 1, then side 2, each in slot order.
    std::vector<K_PlayerStats*> AllRecords() const;
};

}  // namespace skirmish
