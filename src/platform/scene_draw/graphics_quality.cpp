#include "platform/scene_draw/graphics_quality.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish::engine {

namespace {

// Low draws a quarter of the pixels and sees less far; medium a little over half, with the full
// fog; high draws every pixel and adds the sun's shadows. Multisampling is left out of high: on
// a software renderer it cost more than the shadows did, for less to see.
constexpr std::array<QualityProfile, GraphicsQuality::kLevels> kProfiles{{
    {"LOW", 0.5f, 0.6f, 0, 0, 0.0f},
    {"MEDIUM", 0.75f, 1.0f, 0, 0, 0.0f},
    {"HIGH", 1.0f, 1.0f, 0, 2048, 70.0f},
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
