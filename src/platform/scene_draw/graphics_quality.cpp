#include "platform/scene_draw/graphics_quality.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish::engine {

namespace {

// Low sees half as far (fog and draw distance), medium as far as the map asks, high adds the
// sun's shadows. Multisampled edges are left out of high: on the software renderer they cost
// more than the shadows did, for less to see.
constexpr std::array<QualityProfile, GraphicsQuality::kLevels> kProfiles{{
    {"LOW", 0.5f, 0, 0.0f},
    {"MEDIUM", 1.0f, 0, 0.0f},
    {"HIGH", 1.0f, 1024, 60.0f},
}};

}  // namespace

GraphicsQuality& GraphicsQuality::Current() {
    return Engine::Current().Facility<GraphicsQuality>();
}

const QualityProfile& GraphicsQuality::ProfileOf(int level) {
    return kProfiles[static_cast<std::size_t>(std::clamp(level, 0, kHighest))];
}

void GraphicsQuality::SetLevel(int level) {
    const int clamped = std::clamp(level, 0, kHighest);
    if (clamped != level) {
        Log::Warning("graphics quality " + std::to_string(level) + " does not exist (0 to " +
                     std::to_string(kHighest) + "); using " + std::to_string(clamped));
    }
    if (clamped != level_) {
        Log::Info(std::string("graphics quality: ") + ProfileOf(clamped).name);
    }
    level_ = clamped;
}

}  // namespace skirmish::engine
