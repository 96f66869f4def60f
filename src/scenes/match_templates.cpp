#include "scenes/match_templates.h"

#include "scenes/player_template.h"
#include "scenes/soldier_template.h"

namespace skirmish {

std::optional<MatchSceneAssets> ShippedMatchAssets() {
    MatchSceneAssets assets;
    assets.soldier = SoldierTemplate(SoldierSetup{});
    assets.player = [](engine::Scene& scene) { return BuildPlayer(scene); };
    assets.autopilot = true;
    return assets;
}

std::string MissingMatchTemplates() {
    return {};
}

}  // namespace skirmish
