#include "scenes/match_templates.h"

namespace skirmish {

std::optional<MatchSceneAssets> ShippedMatchAssets() {
    // The soldier and the player on autopilot are assembled by their own template builders;
    // until both are in this build there is nobody to play a match.
    return std::nullopt;
}

std::string MissingMatchTemplates() {
    return "a headless match needs the soldier template and the player template with its "
           "autopilot, and this build has neither yet";
}

}  // namespace skirmish
