#include "platform/scene_draw/graphics_quality.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish::engine {

namespace {

// Low sees less far (the fog and the draw distance pulled in); medium has the full fog; high adds
// the sun's shadows. All draw the screen's own pixels: on a software renderer the blit of a
// smaller picture cost more than the pixels it saved, and multisampling cost more than the
// shadows did.
constexpr std::array<QualityProfile, GraphicsQuality::kLevels> kProfiles{{
    {"LOW", 1.0f, 0.6f, 0, 0, 0.0f},
    {"MEDIUM", 1.0f, 1.0f, 0, 0, 0.0f},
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
