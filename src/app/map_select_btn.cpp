/*
 * Draws one map's button from the cleared-level counts in LevelProgress. Start() and later callers
 * share Refresh(), which recomputes everything from those counts, so calling it again is enough
 * after progress or the selection changes.
 */
#include "app/map_select_btn.h"

#include <string>

#include "app/level_progress.h"
#include "match/app_controller.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

std::string MapSelectBtn::PercentText(int cleared) {
    // Multiplies before the integer division: 12 * 100 / 50 is 24, while 12 / 50 first would give
    // 0. Fractions are dropped.
    return std::to_string(cleared * 100 / LevelProgress::kLevelsPerMap) + "%";
}

void MapSelectBtn::Start() {
    Refresh(AppController::SelectedEnvironment);
}

void MapSelectBtn::Refresh(int selectedMap) {
    // With id 2 and levelsToUnlock 10, nine cleared levels on map 1 keep this locked and the tenth
    // opens it. The previous map is not looked up when levelsToUnlock is 0 or less.
    locked = levelsToUnlock > 0 && LevelProgress::ClearedOnMap(id - 1) < levelsToUnlock;
    Show(_lockObj, locked);
    Show(_percentageObj, !locked);
    if (_btn) {
        _btn->interactable = !locked;
    }
    const int cleared = LevelProgress::ClearedOnMap(id);
    if (_percentageText) {
        _percentageText->text = PercentText(cleared);
    }
    if (_percentageFillImage) {
        // The casts keep the fraction, 12 of 50 filling 0.24; integers would give 0 until the map
        // is complete.
        _percentageFillImage->SetFillAmount(static_cast<float>(cleared) /
                                            static_cast<float>(LevelProgress::kLevelsPerMap));
    }
    Show(_outline, id == selectedMap);
}

}  // namespace skirmish
