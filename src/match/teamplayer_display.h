#pragma once

#include "data/player_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class K_PlayerStats;

// One lobby slot: shows the looks, rank badge and name of the combatant in it.
class TeamplayerDisplay : public engine::Component {
public:
    engine::Ref<engine::Image> _avatar;
    engine::Ref<engine::Image> _flag;
    engine::Ref<engine::Image> _border;
    engine::Ref<engine::Image> _rank;
    engine::Ref<engine::Text> _name;
    engine::Ref<K_PlayerStats> rp;  // the slot's record
    bool isPlayer = false;          // this slot is the player's
    PlayerDataAsset pd;

    // Redraws every widget that is present from rp; nothing when the slot has no record.
    void UpdateUI();
    // A slot is revealed by being shown: it draws the combatant the lobby's draw put in it then.
    void OnEnable() override { UpdateUI(); }
};

}  // namespace skirmish
