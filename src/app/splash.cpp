/*
 * Waits out the title time in a routine, then asks the loader for the main menu; without a loader
 * it warns and goes nowhere.
 */
#include "app/splash.h"

#include "match/app_controller.h"
#include "platform/core/log.h"

namespace skirmish {

void Splash::Start() {
    StartRoutine(ShowThenLeave());
}

engine::Routine Splash::ShowThenLeave() {
    co_await engine::WaitForSeconds(waitTime);
    if (!_loading) {
        engine::Log::Warning("Splash: no Loading assigned; the main menu cannot be opened");
        co_return;
    }
    _loading->LoadScene(AppController::_mainMenuScene);
}

}  // namespace skirmish
