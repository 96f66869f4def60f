#include "scenes/match_templates.h"

#include "scenes/player_template.h"
#include "scenes/soldier_template.h"

namespace skirmish {

std::optional<MatchSceneAssets> ShippedMatchAssets() {
    // The rest of the assets default to the engine's shipped ones inside the scene builders.
    MatchSceneAssets assets;
    assets.soldier = SoldierTemplate(SoldierSetup{});
    PlayerSetup player;
    player.autopilot = true;
    assets.player = PlayerTemplate(player);
    return assets;
}

std::string MissingMatchTemplates() {
    return "a headless match needs the soldier template and the player template with its "
           "autopilot";
}

}  // namespace skirmish
