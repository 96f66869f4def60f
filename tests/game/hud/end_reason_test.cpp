/*
 * Checks the sentence that explains the end of a match. Each row pairs the facts of one ending
 * with the complete line expected from EndReasonText, so wording, spacing and score format are all
 * pinned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/end_reason.h"

namespace skirmish {
namespace {

// Every way a match ends reads differently, and each line carries the final score.
TEST(EndReasonTest, EachEndingSaysWhyWithTheFinalScore) {
    using M = GameModeType;
    struct Case {
        EndFacts facts;
        std::string line;
    };
    // The three flags mean won, time ran out and player dead; the numbers are the target, the own
    // score and the other side's score. Levels and ZombieMode have no opposing score, so their
    // last number is 0 and the line shows kills against the target. A win on time still names the
    // clock as the reason, but adds who was ahead.
    const std::vector<Case> cases = {
        {{M::TDM, false, false, false, 30, 18, 30}, "THE ENEMY REACHED 30 KILLS  (18 - 30)"},
        {{M::TDM, true, false, false, 30, 30, 29}, "YOUR TEAM REACHED 30 KILLS  (30 - 29)"},
        {{M::KnivesOnly, false, true, false, 30, 12, 14}, "TIME RAN OUT  (12 - 14)"},
        {{M::ShotgunOnly, true, true, false, 30, 14, 12},
         "TIME RAN OUT WITH YOUR TEAM AHEAD  (14 - 12)"},
        {{M::Domination, false, false, false, 100, 60, 100},
         "THE ENEMY REACHED 100 POINTS  (60 - 100)"},
        {{M::FreeForAll, false, false, false, 20, 9, 20},
         "THE LEADER REACHED 20 KILLS  (YOU 9, LEADER 20)"},
        {{M::FreeForAll, true, true, false, 20, 11, 11},
         "TIME RAN OUT WITH YOU IN THE LEAD  (YOU 11, LEADER 11)"},
        {{M::Levels, false, false, true, 5, 3, 0}, "YOU WERE KILLED  (KILLS 3/5)"},
        {{M::Levels, false, true, false, 5, 4, 0}, "TIME RAN OUT  (KILLS 4/5)"},
        {{M::Levels, true, false, false, 5, 5, 0}, "MISSION TARGET MET  (KILLS 5/5)"},
        {{M::ZombieMode, false, false, true, 8, 3, 0}, "OUT OF LIVES  (KILLS 3/8)"},
        {{M::ZombieMode, false, true, false, 8, 6, 0}, "TIME RAN OUT  (KILLS 6/8)"},
        {{M::ZombieMode, true, false, false, 5, 5, 0}, "5 ZOMBIES KILLED  (KILLS 5/5)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndReasonText(c.facts), c.line);
    }
}

}  // namespace
}  // namespace skirmish
