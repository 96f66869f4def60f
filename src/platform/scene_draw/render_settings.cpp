/*
 * Fetches the render settings through whichever engine is current at the call.
 */
#include "platform/scene_draw/render_settings.h"

#include "platform/core/engine.h"

namespace skirmish::engine {

RenderSettings& RenderSettings::Current() {
    return Engine::Current().Facility<RenderSettings>();
}

}  // namespace skirmish::engine
