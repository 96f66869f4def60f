/*
 * Turns a developer button's id into the selected game mode, then asks for the loadout scene.
 */
#include "match/test_mode_select.h"

#include <array>

#include "match/app_controller.h"
#include "platform/core/log.h"

namespace skirmish {

void TestModeSelect::SelectMode(int id) {
    // The buttons' order, which is not GameModeType's numbering.
    static constexpr std::array<GameModeType, 7> kByButton = {
        GameModeType::Levels,      GameModeType::TDM,        GameModeType::FreeForAll,
        GameModeType::ShotgunOnly, GameModeType::Domination, GameModeType::KnivesOnly,
        GameModeType::ZombieMode,
    };
    // Checked before the cast, since a negative id would become a huge index. Id 3, for example,
    // gives ShotgunOnly.
    if (id >= 0 && id < static_cast<int>(kByButton.size())) {
        AppController::SelectedMode = kByButton[static_cast<std::size_t>(id)];
    } else {
        engine::Log::Warning("TestModeSelect: no mode for button id " + std::to_string(id) +
                             "; the selection stays as it was");
    }
    // Runs for an unknown id too, with the earlier selection still in force.
    if (_loading) {
        _loading(AppController::_loadoutSelectionScene);
    }
}

}  // namespace skirmish
