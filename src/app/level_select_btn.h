#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class LevelSelectionManager;

// One tile of the level grid: its number, a lock while the level is out of reach, up to three
// stars, and the outline of the selected level (or the mark of a cleared one).
class LevelSelectBtn : public engine::Component {
public:
    int id = 0;  // level index from 0
    engine::Ref<engine::GameObject> _lockObj;
    std::array<engine::Ref<engine::GameObject>, 3> _stars;
    engine::Ref<engine::Text> _LevelText;
    engine::Ref<engine::GameObject> _outline;
    engine::Ref<engine::GameObject> _completed;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::Button> _btn;
    bool locked = true;
    engine::Ref<LevelSelectionManager> _LSM;

    // Shows the tile for a map with `cleared` levels cleared, this level's best `stars` and the
    // level selected now.
    void Refresh(int cleared, int stars, int selectedLevel);
    // Selects this level on the manager, unless it is locked.
    void SelectLevel();
};

}  // namespace skirmish
