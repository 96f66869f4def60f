#pragma once

#include "data/player_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class K_PlayerStats;

// What a scoreboard row and a podium card have in common: the widgets of a CombatantCard, the
// record they show and the looks asset, which both take from the match hub.
class CombatantCardView : public engine::Component {
public:
    engine::Ref<engine::Image> avatarImg;
    engine::Ref<engine::Image> borderImg;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> flagImg;
    engine::Ref<engine::Image> rankImg;
    engine::Ref<K_PlayerStats> _PS;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> killsText;
    engine::Ref<engine::Text> deathsText;
    PlayerDataAsset pd;

protected:
    // pd = the hub's looks asset; kept as it is when no hub is running.
    void TakeHubLooks();
    // Redraws from _PS; nothing when there is no record.
    void DrawRecord() const;
};

}  // namespace skirmish
