/*
 * Drives the progress bar fill and the text pop. RestartBarFill ties a fill to its owner and
 * leaves the new routine's handle in `running`, so the next call with that handle can stop it.
 */
#include "progress/experience_bar.h"

#include <string>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

constexpr int kSteps = 20;
constexpr float kStepSeconds = 0.05f;

}  // namespace

engine::Routine FillBarOverOneSecond(engine::Ref<engine::Image> bar, float value) {
    float fill = 0.0f;
    for (int i = 0; i < kSteps; ++i) {
        // Tested on every turn because the bar may go away while the routine waits below.
        if (!bar) {
            co_return;
        }
        // With value 0.5 each step adds 0.025, so the first drawing shows 0.025 and the twentieth
        // about 0.5.
        fill += value / kSteps;
        bar->SetFillAmount(fill);
        co_await engine::WaitForSeconds(kStepSeconds);
    }
}

void RestartBarFill(engine::Component& owner, engine::RoutineHandle& running,
                    engine::Ref<engine::Image> bar, float value) {
    owner.StopRoutine(running);
    running = owner.StartRoutine(FillBarOverOneSecond(std::move(bar), value));
}

void FireZoom(const engine::Text& text, std::string_view owner) {
    if (auto* animator = text.gameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger("zoom");
        return;
    }
    engine::Log::Warning(std::string(owner) + ": the text '" + text.gameObject().name() +
                         "' has no Animator, so it cannot play \"zoom\"; add one whose "
                         "controller has that trigger");
}

}  // namespace skirmish
