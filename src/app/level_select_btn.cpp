/*
 * Draws one grid tile from the progress handed to Refresh and passes clicks on to the manager.
 * Refresh also sets `locked`, which SelectLevel relies on, so a tile has to be refreshed before
 * its clicks mean anything.
 */
#include "app/level_select_btn.h"

#include <string>

#include "app/level_selection_manager.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void LevelSelectBtn::Refresh(int cleared, int stars, int selectedLevel) {
    // With 3 levels cleared, ids 0 to 3 are open: id 3, shown as level 4, is the next to play.
    locked = cleared < id;
    Show(_lockObj, locked);
    if (_LevelText) {
        _LevelText->text = std::to_string(id + 1);
    }
    for (std::size_t k = 0; k < _stars.size(); ++k) {
        Show(_stars[k], static_cast<int>(k) < stars);
    }
    const bool selected = id == selectedLevel;
    Show(_outline, selected);
    Show(_selected, selected);
    Show(_completed, !locked && !selected);
}

void LevelSelectBtn::SelectLevel() {
    if (locked) {
        engine::Log::Info("LevelSelectBtn: level " + std::to_string(id + 1) +
                          " is locked; clear the levels before it first");
        if (_LSM) {
            _LSM->RefuseLocked(id);
        }
        return;
    }
    if (_LSM) {
        _LSM->SelectLevel(id);
    }
}

}  // namespace skirmish
