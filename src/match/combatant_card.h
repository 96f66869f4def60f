#pragma once

#include "data/player_data.h"

namespace skirmish {

namespace engine {
class Image;
class Text;
}  // namespace engine

class K_PlayerStats;

// The widgets that show one combatant's record: a lobby slot before the match, a scoreboard row
// or a podium card during it. Every widget may be absent and is then left out; the others
// still draw.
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

}  // namespace skirmish
