#pragma once

#include "data/player_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The player's rank display (menus and result screens), and the owner of the rank rules. The
// rank is recomputed from the total rank experience ("playerRankXp") each time the display is
// enabled, and stored under "playerRank" for the match to read.
class showRankInfo : public engine::Component {
public:
    // The rank never climbs past this row of the rank table.
    static constexpr int kTopRank = kMinimumRankCount - 1;

    engine::Ref<engine::Text> rankText;     // may be absent; with an Animator that has "zoom"
    engine::Ref<engine::Image> rankBarImg;  // may be absent
    engine::Ref<engine::Image> rankImg;
    int currentRank = 1;  // the rank this display showed last
    PlayerDataAsset PD;   // holds the rank table

    // Adds to the total rank experience as one grant (saved at once); the match payout grants its
    // rank experience together with the rest of the payout instead.
    static void increaseRankXp(int x);

    // Experience needed to climb from `currentRank` to the next rank: the next row's
    // _pointstoReach, or the top row's own once the top is reached (so the bar keeps a scale
    // there). 0, with a warning, when the table has no such row.
    int XpToNextRank(int currentRank) const;
    // Shows the rank reached with `xp` total experience: pops "zoom" on a change, shows the
    // badge and the name, stores the rank under "playerRank" (every time) and flushes, and fills
    // the bar. Does nothing but log when PD is missing or its table is too short.
    void getRank(int xp);
    // getRank with the stored total.
    void CheckRank();

    void OnEnable() override;
    void Update() override;

private:
    bool HasUsableTable() const;

    engine::RoutineHandle barRoutine_;
};

}  // namespace skirmish
