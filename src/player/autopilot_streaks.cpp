/*
 * Presses score streak buttons and answers the overhead target picker with a touch, at most one of
 * the two per poll. Poll first lets go of the previous button or touch, so each input lasts from
 * one poll to the next. An open overhead view comes first and ends the poll, even while the press
 * interval is still running.
 */
#include "player/autopilot_streaks.h"

#include <algorithm>

#include "combat/score_streak_btn.h"
#include "combat/score_streak_type.h"
#include "hud/hud_button_shortcut.h"
#include "match/test_position.h"
#include "platform/core/camera.h"
#include "platform/core/camera_rays.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input_source.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void AutopilotStreaks::Release(engine::InputEvents& events) {
    for (const std::string& button : held_) {
        events.ButtonUp(button);
    }
    held_.clear();
    if (touching_) {
        events.TouchUp(kTouchId);
        touching_ = false;
    }
}

bool AutopilotStreaks::PickOnOverheadView(engine::Engine& engine, double now,
                                          const glm::vec3* enemy, engine::InputEvents& events) {
    // While no picker is known, the scene is searched at most once a second. Inactive ones are
    // included, so it can be found before its view opens.
    if (!picker_ && now >= nextPickerSearch_) {
        picker_ = engine.FindObjectOfType<TestPosition>(/*includeInactive=*/true);
        nextPickerSearch_ = now + 1.0;
    }
    const TestPosition* picker = picker_.get();
    const engine::Camera* view =
        picker != nullptr ? picker->gameObject().GetComponent<engine::Camera>() : nullptr;
    if (view == nullptr || !view->isActiveAndEnabled()) {
        return false;
    }
    glm::vec2 viewport{0.5f, 0.5f};
    if (enemy != nullptr) {
        const glm::vec3 seen = engine::WorldToViewportPoint(*view, *enemy);
        // A positive z means in front of the camera. An enemy behind it or outside the view leaves
        // the touch at the centre.
        if (seen.z > 0.0f && seen.x >= 0.0f && seen.x <= 1.0f && seen.y >= 0.0f && seen.y <= 1.0f) {
            viewport = {seen.x, seen.y};
        }
    }
    const glm::vec4& rect = view->rect;
    // The camera may cover only part of the screen: with a rect of (0.5, 0, 0.5, 1), the viewport
    // centre lands at 0.75 of the width and half the height.
    const glm::vec2 screen =
        (glm::vec2(rect.x, rect.y) + viewport * glm::vec2(rect.z, rect.w)) * engine::Screen::size();
    events.TouchDown(kTouchId, screen);
    touching_ = true;
    return true;
}

void AutopilotStreaks::Poll(engine::Engine& engine, double now, const glm::vec3* enemy,
                            engine::InputEvents& events) {
    Release(events);
    if (PickOnOverheadView(engine, now, enemy, events)) {
        return;
    }
    if (now < nextPress_) {
        return;
    }
    // Set before the search, so a look that finds nothing ready also waits out the interval.
    nextPress_ = now + pressInterval;
    // Hidden buttons (before the start, while a target is picked) are not on the screen.
    std::vector<ScoreStreakBtn*> buttons = engine.FindObjectsOfType<ScoreStreakBtn>();
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto* a, const auto* b) {
        return static_cast<int>(a->myType) < static_cast<int>(b->myType);
    });
    for (const ScoreStreakBtn* button : buttons) {
        // The drawn bar decides when the button has one.
        const bool shown = button->Fillbar ? button->Fillbar->fillAmount >= 1.0f : button->full();
        if (!shown || button->myType == ScoreStreakType::nuclear ||
            (button->myType == ScoreStreakType::turret && enemy == nullptr)) {
            continue;
        }
        const std::string name = HudButtonShortcut::StreakName(static_cast<int>(button->myType));
        events.ButtonDown(name);
        held_.push_back(name);
        ++pressed_;
        return;  // one press at a time, as a thumb would
    }
}

}  // namespace skirmish
