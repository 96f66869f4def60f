#pragma once

namespace skirmish {

// The pose of a character display: the menus' idle and ready stances, and the match's death,
// victory and defeat.
enum class characterAnimType {
    Idle = 0,
    Ready = 1,
    Action = 2,
    Death = 3,
    Victory = 4,
    Lose = 5,
    Sitting = 6,
};

}  // namespace skirmish
