#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// A map's button on the level selection's map choice: locked until enough levels of the map
// before it are cleared, with the share of its own levels cleared.
class MapSelectBtn : public engine::Component {
public:
    int id = 0;               // map index
    int levelsToUnlock = 10;  // levels of map id - 1 to clear; 0 or less: never locked
    engine::Ref<engine::GameObject> _lockObj;
    engine::Ref<engine::GameObject> _percentageObj;
    engine::Ref<engine::Image> _percentageFillImage;
    engine::Ref<engine::Text> _percentageText;
    engine::Ref<engine::GameObject> _outline;
    engine::Ref<engine::Button> _btn;
    bool locked = true;

    void Start() override;
    // Reads the store again and redraws the lock, the share and the outline.
    void Refresh(int selectedMap);

    // "24%" for 12 of 50 levels cleared.
    static std::string PercentText(int cleared);
};

}  // namespace skirmish
