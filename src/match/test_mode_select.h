#pragma once

#include <functional>

#include "platform/core/component.h"

namespace skirmish {

// Developer buttons that pick a mode and go straight to the loadout screen.
class TestModeSelect : public engine::Component {
public:
    // The loading screen's scene change (Loading.LoadScene); empty while the scene has none,
    // and then a pick only sets the mode.
    std::function<void(int sceneNum)> _loading;

    // Button ids: 0 Levels, 1 TDM, 2 FreeForAll, 3 ShotgunOnly, 4 Domination, 5 KnivesOnly,
    // 6 ZombieMode. Any other id keeps the current selection.
    void SelectMode(int id);
};

}  // namespace skirmish
