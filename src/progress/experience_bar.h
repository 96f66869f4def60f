#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// The progress bar of the level and rank displays: from empty to `value` (0..1; more shows a
// full bar) in twenty equal steps 0.05 s of game time apart, so it grows over one second. The
// first step is drawn at once. Stops early if the bar goes away.
engine::Routine FillBarOverOneSecond(engine::Ref<engine::Image> bar, float value);

// Starts FillBarOverOneSecond on `owner`, first stopping the fill `running` names: a display
// recomputed mid-fill (the developer keys do it every frame) shows its newest value rather than
// two fills fighting over one bar.
void RestartBarFill(engine::Component& owner, engine::RoutineHandle& running,
                    engine::Ref<engine::Image> bar, float value);

// Fires the trigger "zoom" on the animator beside a display's text, the little pop that marks a
// new level or rank. A text without an animator is an authoring fault: it is logged, naming
// `owner`, and the number just changes without the pop.
void FireZoom(const engine::Text& text, std::string_view owner);

}  // namespace skirmish
