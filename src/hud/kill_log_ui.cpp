/*
 * Schedules a feed line's removal once, the first time it is enabled.
 */
#include "hud/kill_log_ui.h"

#include "platform/core/engine.h"

namespace skirmish {

void killLogUi::OnEnable() {
    if (!removalScheduled_) {
        removalScheduled_ = true;
        engine().Destroy(&gameObject(), kLifetime);
    }
}

}  // namespace skirmish
