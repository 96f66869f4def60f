/*
 * Pausing needs a running match, a screen controller showing no button screen, and time that still
 * moves; the last test keeps an already stopped game from being paused again.
 */
#include "hud/escape_pauses.h"

#include "hud/ui_manager.h"
#include "match/game_manager.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"

namespace skirmish {

void EscapePauses::Update() {
    UiManager* ui = UiManager::instance().get();
    const bool asked =
        engine::TouchInput::GetKeyDown("Escape") || engine::TouchInput::GetButtonDown("Cancel");
    if (!asked || !ui || !GameManager::gameStart() || ui->ShowsButtonScreen()) {
        return;
    }
    if (engine::Time::timeScale() > 0.0f) {
        ui->Pause();
    }
}

}  // namespace skirmish
