#pragma once

namespace skirmish {

// The running score of one combatant in one match. Lobby slot, roster entry, combatant and
// scoreboard row all hold the same record, so a kill counted anywhere shows everywhere.
struct playerScore {
    int score = 0;
    int kills = 0;
    int deaths = 0;
    int capturePoints = 0;
};

}  // namespace skirmish
