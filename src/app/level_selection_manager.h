#pragma once

#include <vector>

#include "app/loading.h"
#include "app/menu_services.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class LevelSelectBtn;
class MapSelectBtn;

// The level selection scene: the campaign first picks a map, then one of its 50 levels; zombie
// play goes straight to its 50 levels. Levels past the cleared ones are locked.
class LevelSelectionManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> _modePanel;    // the map choice
    engine::Ref<engine::GameObject> _levelsPanel;  // the level grid
    std::vector<engine::Ref<MapSelectBtn>> _mapBtns;
    engine::ObjectTemplate _levelBtn;  // carries a LevelSelectBtn
    engine::ObjectTemplate _adBtn;     // a cross-promotion tile; none: no tiles between levels
    // Asked to load its ad once a cross-promotion tile is made, with the tile's ad index.
    std::function<void(engine::GameObject& tile, int adIndex)> loadAdTile;
    engine::Ref<engine::GameObject> _content;  // parent of the grid's tiles
    engine::Ref<Loading> _loading;
    std::vector<engine::Ref<LevelSelectBtn>> _levelselctBtns;
    // Says for a moment why a locked level did not take the click (may be absent).
    engine::Ref<engine::Text> _lockedNotice;
    MenuServices services;
    // Opens at the level grid of the selected map instead of the map choice (a screen opened by
    // name to be looked at).
    bool startOnGrid = false;

    static constexpr int kLevelCount = 50;
    static constexpr int kLevelsPerAdTile = 5;

    void Start() override;

    void SelectMap(MapSelectBtn* _MSB);
    void MapNextBtn();
    void SelectLevel(int _id);
    void LevelNextBtn();
    void BackBtn();
    // A locked level was clicked: the selection stays, and the notice says what opens it.
    void RefuseLocked(int _id);

    // Builds the grid the first time, then refreshes every tile and selects the next level to
    // play.
    void initLevelsUi();

private:
    bool Zombie() const;
    void RefreshLevels();
    void Load(int sceneNum);
    engine::Routine HideNoticeLater();

    engine::RoutineHandle noticeRoutine_;
};

}  // namespace skirmish
