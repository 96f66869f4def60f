#pragma once

#include "platform/core/color.h"

namespace skirmish::engine {

class Engine;

// How the world looks around its objects, one per engine: the sky's gradient, the ambient light
// that keeps shadowed faces readable, and the distance fog that blends far objects into the
// horizon. A scene sets these when it is built.
struct RenderSettings {
    explicit RenderSettings(Engine&) {}

    // The current engine's settings.
    static RenderSettings& Current();

    Color skyZenith{0.30f, 0.50f, 0.82f, 1.0f};
    Color skyHorizon{0.70f, 0.80f, 0.92f, 1.0f};
    Color ambient{0.55f, 0.57f, 0.62f, 1.0f};
    bool fog = true;
    Color fogColor{0.70f, 0.80f, 0.92f, 1.0f};  // the horizon's colour, so far walls melt into it
    float fogStart = 40.0f;                     // metres from the camera
    float fogEnd = 160.0f;
};

}  // namespace skirmish::engine
