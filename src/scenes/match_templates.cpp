/*
 * Fills the match's assets from the soldier and player templates; the player is built only when
 * its function is called.
 */
#include "scenes/match_templates.h"

#include "scenes/player_template.h"
#include "scenes/soldier_template.h"

namespace skirmish {

MatchSceneAssets ShippedMatchAssets() {
    MatchSceneAssets assets;
    assets.soldier = SoldierTemplate(SoldierSetup{});
    assets.player = [](engine::Scene& scene) { return BuildPlayer(scene); };
    assets.autopilot = true;
    return assets;
}

}  // namespace skirmish
