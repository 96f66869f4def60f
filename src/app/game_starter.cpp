/*
 * Plays the intro as one timed routine and then hands control to the match. Start launches
 * StartSequence, which picks the camera rig, types the mode's name, counts down and normally
 * finishes by calling DeactiveMissionDialog. That method may also be called from outside at any
 * moment; it stops the routine, and `started_` keeps the match from being started twice.
 */
#include "app/game_starter.h"

#include <string>

#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Null when there is no GameManager or it has no mode yet. Callers ask again after each wait
// instead of holding the pointer across it.
const GameMode* RunningMode() {
    return GameManager::instance() ? GameManager::instance()->currentMode.get() : nullptr;
}

}  // namespace

std::string GameStarter::CountdownText(int c) {
    return "0" + std::to_string(c);
}

void GameStarter::Start() {
    StartRoutine(StartSequence());
}

engine::Routine GameStarter::StartSequence() {
    const bool mp = IsMultiplayerMode(AppController::SelectedMode);
    _animationCam = mp ? _MpAnimationCam : _cutsceneCam;
    std::string instruction;
    if (const GameMode* mode = RunningMode()) {
        // Copied into the routine's own string, so the typing loop does not depend on the mode
        // staying alive between letters.
        instruction = mode->_data._modeName;
        if (objectiveText) {
            objectiveText->text.clear();
        }
    } else {
        engine::Log::Warning("GameStarter: the hub has no running mode; the intro shows no title");
    }

    Show(_animationCam, true);
    co_await engine::WaitForSeconds(1.0f);

    Show(_playerCam, false);
    if (missionText) {
        missionText->text.clear();
    }
    co_await engine::WaitForSeconds(0.5f);

    if (_PDM) {
        _PDM->SetActive(true);
        _PDM->transform().SetLocalPosition({0.0f, -1.2f, 0.0f});
    }

    // The box comes with its first letter: an empty title plate would flash for half a second.
    Show(missionInstructionBox, true);
    for (char letter : instruction) {
        if (missionText) {
            missionText->text += letter;
        }
        if (_ac && _tick) {
            _ac->PlayOneShot(_tick);
        }
        co_await engine::WaitForSeconds(kTypingDelay);
    }
    // The title is typed: what wins comes under it (the campaign's mission is loaded by now).
    if (const GameMode* mode = RunningMode(); mode && objectiveText) {
        objectiveText->text = mode->ObjectiveLine();
    }
    co_await engine::WaitForSeconds(1.0f);

    // The countdown runs its eight seconds whether or not its box is shown.
    Show(_startTimerBox, _animationCam && _animationCam == _MpAnimationCam);
    // Shows 08 down to 01, one second each; zero is never displayed.
    for (int c = kCountdownFrom; c >= 1; --c) {
        if (_startTimerText) {
            _startTimerText->text = CountdownText(c);
        }
        co_await engine::WaitForSeconds(1.0f);
    }
    co_await engine::WaitForSeconds(0.5f);
    // With `waitsForCutscene` set and the cutscene rig chosen, the routine ends here and the intro
    // stays up until DeactiveMissionDialog is called from outside.
    if (!waitsForCutscene || _animationCam != _cutsceneCam) {
        DeactiveMissionDialog();
    }
}

void GameStarter::DeactiveMissionDialog() {
    // On an early end this must stop StartSequence, or typing and countdown would carry on over
    // the running match.
    StopAllRoutines();
    if (started_) {
        return;
    }
    // Set before StartGame is reached, so any further call returns above without touching cameras
    // or boxes again.
    started_ = true;
    Show(_playerCam, true);
    Show(_PDM, false);
    Show(_animationCam, false);
    Show(missionInstructionBox, false);
    if (const GameMode* mode = RunningMode()) {
        Show(mode->killsBox, true);
    }
    if (!UiManager::instance()) {
        engine::Log::Warning("GameStarter: no UiManager in the scene; the match cannot start");
        return;
    }
    UiManager::instance()->StartGame();
}

}  // namespace skirmish
