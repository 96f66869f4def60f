/*
 * Plays a level's intro as one routine of timed steps that ends by starting the match. SkipBtn
 * serves both the button and the routine's last step, and the skipped flag lets only the first
 * call start the match. LateUpdate runs beside the routine and ties the cursor to the button's
 * visibility. An unassigned reference drops only its own step.
 */
#include "props/cutscene_test.h"

#include <algorithm>

#include "app/fade_manager.h"
#include "app/game_starter.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"

namespace skirmish {

namespace {

// FadeManager's mode that leaves the picture opaque (any mode but fade-in and dip).
constexpr int kFadeOut = 3;

}  // namespace

engine::Animator* CurrentDisplayModel(engine::GameObject& display) {
    for (engine::Transform* child : display.transform().children()) {
        engine::GameObject& model = child->gameObject();
        if (model.activeSelf()) {
            if (engine::Animator* animator = model.GetComponent<engine::Animator>()) {
                return animator;
            }
        }
    }
    return nullptr;
}

void CutsceneTest::Start() {
    StartRoutine(Intro());
}

void CutsceneTest::LateUpdate() {
    const engine::GameObject* button = _skipBtn.get();
    const bool offered = button && button->activeInHierarchy() && !skipped;
    if (offered) {
        engine::TouchInput::SetLockState(engine::CursorLockMode::None);
        cursorFreed_ = true;
    } else if (cursorFreed_) {
        // cursorFreed_ makes this happen once, on the first frame the button is no longer offered;
        // later frames leave the cursor to whatever else controls it.
        engine::TouchInput::SetCursorVisible(false);
        cursorFreed_ = false;
    }
    if (offered) {
        engine::TouchInput::SetCursorVisible(true);
    }
}

void CutsceneTest::Fade(float seconds, int mode) {
    if (FadeManager* fade = _levelFade.get()) {
        fade->FadeNow(seconds, mode);
    }
}

engine::Routine CutsceneTest::Intro() {
    if (engine::GameObject* button = _skipBtn.get()) {
        button->SetActive(false);
    }
    Fade(1.0f, FadeManager::kFadeIn);
    co_await engine::WaitForSeconds(kSkipButtonAfter);

    // Nothing to skip once the match runs.
    if (engine::GameObject* button = _skipBtn.get(); button && !skipped) {
        button->SetActive(true);
    }
    // The other waits are fixed, so _waitTime stretches only this one. At 5 or less the dip
    // follows at once, at 4 seconds; at 8 it comes 3 seconds later and the match starts at 14.5.
    if (const float wait = _waitTime - 5.0f; wait > 0.0f) {
        co_await engine::WaitForSeconds(wait);
    }

    Fade(2.0f, FadeManager::kFadeOutThenIn);
    co_await engine::WaitForSeconds(1.5f);

    if (engine::Animator* door = _leftdoor.get()) {
        door->SetTrigger("Open");
    }
    co_await engine::WaitForSeconds(1.0f);

    if (engine::GameObject* display = _PDM.get()) {
        // Looked up only now, so the model active at this moment gets the trigger, even if another
        // was showing when the intro began.
        if (engine::Animator* model = CurrentDisplayModel(*display)) {
            model->SetTrigger("Ready");
        }
    }
    co_await engine::WaitForSeconds(5.0f);

    if (!skipped) {
        SkipBtn();
    }
}

void CutsceneTest::SkipBtn() {
    // Read before the flag is set, so that a repeated call still hides the button but neither
    // fades again nor starts the match twice.
    const bool first = !skipped;
    skipped = true;
    if (engine::GameObject* button = _skipBtn.get()) {
        button->SetActive(false);
    }
    if (!first) {
        return;
    }
    Fade(1.0f, kFadeOut);
    if (GameStarter* starter = _GM.get()) {
        // This is the call that starts the match.
        starter->DeactiveMissionDialog();
    } else {
        engine::Log::Warning("CutsceneTest on '" + gameObject().name() +
                             "': _GM is not assigned; the intro cannot start the match");
    }
}

}  // namespace skirmish
