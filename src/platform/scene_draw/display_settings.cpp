/*
 * Fetches the display settings that the current engine keeps as one of its facilities.
 */
#include "platform/scene_draw/display_settings.h"

#include "platform/core/engine.h"

namespace skirmish::engine {

DisplaySettings& DisplaySettings::Current() {
    return Engine::Current().Facility<DisplaySettings>();
}

}  // namespace skirmish::engine
