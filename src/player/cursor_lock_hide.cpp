/*
 * Hides the cursor once at the start, then sets the lock again every update.
 */
#include "player/cursor_lock_hide.h"

#include "platform/input/touch_input.h"

namespace skirmish {

void CursorLockHide::Start() {
    engine::TouchInput::SetCursorVisible(false);
}

void CursorLockHide::Update() {
    engine::TouchInput::SetLockState(engine::CursorLockMode::Locked);
}

}  // namespace skirmish
