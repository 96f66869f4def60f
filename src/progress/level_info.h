#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The player's level display (menus and result screens), and the owner of the level curve. The
// level is never stored: it is recomputed from the total level experience ("playerLevelXp")
// each time the display is enabled.
class LevelInfo : public engine::Component {
public:
    // The most one level can cost; every level from 31 on costs exactly this.
    static constexpr int kMaxXpPerLevel = 5000;

    engine::Ref<engine::Text> levelText;     // with an Animator that has the trigger "zoom"
    engine::Ref<engine::Image> levelBarImg;  // may be absent
    // The level this display showed last; the battle pass reads it from its own display.
    int currentlevel = 1;

    // Adds to the total level experience as one grant (saved at once). The match payout does not
    // come through here: its experience is part of its own single grant.
    static void increaseXp(int x);
    // Experience needed to go from `currentLevel` to the next level.
    static int XpToNextLevel(int currentLevel);
    // Rounds to the nearest hundred, halves away from zero, except that any positive value below
    // 50 gives 100 rather than 0. Results beyond the 32-bit range stop at its limits.
    static int RoundValueToNext100(double value);

    // Shows the level reached with `xp` total experience: pops "zoom" when it differs from the
    // last shown level, writes the number and fills the bar with the part of the next level
    // already earned.
    void getLevel(int xp);
    // getLevel with the stored total.
    void CheckLevel();

    void OnEnable() override;
    void Update() override;

private:
    engine::RoutineHandle barRoutine_;
};

}  // namespace skirmish
