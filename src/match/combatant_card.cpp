/*
 * Copies one combatant's record into whichever widgets the card has, looking pictures up by index
 * and turning numbers into text.
 */
#include "match/combatant_card.h"

#include <string>

#include "match/k_player_stats.h"
#include "platform/ui/widgets.h"

namespace skirmish {
namespace {

void ShowPicture(engine::Image* image, const std::string* sprite) {
    if (image) {
        // A missing sprite empties the name, so a reused card does not keep the previous
        // combatant's picture.
        image->sprite = sprite ? *sprite : std::string();
    }
}

void ShowNumber(engine::Text* text, int value) {
    if (text) {
        text->text = std::to_string(value);
    }
}

}  // namespace

void CombatantCard::Draw(const K_PlayerStats& record, const playerData* looks) const {
    if (looks) {
        ShowPicture(avatar, looks->AvatarSprite(record._avatarId));
        ShowPicture(border, looks->BorderSprite(record._borderId));
        ShowPicture(flag, looks->FlagSprite(record._flagID));
        const Rank* row = looks->RankAt(record.MyRank);
        ShowPicture(rank, row ? &row->_rankSprite : nullptr);
    }
    if (name) {
        name->text = record._name;
    }
    // Stands in for a record that has no score object, so the number widgets are still rewritten.
    const playerScore zero;
    const playerScore& s = record.pS ? *record.pS : zero;
    ShowNumber(score, s.score);
    ShowNumber(kills, s.kills);
    ShowNumber(deaths, s.deaths);
}

}  // namespace skirmish
