#pragma once

#include "data/player_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class K_PlayerStats;

// The widgets that show one combatant (lobby slot, scoreboard row, podium card). Every widget
// may be absent and is then left out; the others still draw.
struct CombatantCard {
    engine::Image* avatar = nullptr;
    engine::Image* border = nullptr;
    engine::Image* flag = nullptr;
    engine::Image* rank = nullptr;
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    engine::Text* kills = nullptr;
    engine::Text* deaths = nullptr;

    // Pictures come from `looks` (left as they are when it is null); an index outside its lists
    // shows no picture rather than failing. Numbers are plain decimals of the record's score.
    void Draw(const K_PlayerStats& record, const playerData* looks) const;
};

// What a scoreboard row and a podium card have in common: the same widgets, the record they
// show and the looks asset, which both take from the match hub.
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
