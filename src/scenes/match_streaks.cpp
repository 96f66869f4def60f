/*
 * Measures the map, builds the score streaks to that size, then puts the player's streak kit on
 * the HUD. The streaks come first because the kit is built from their manager. Without a player or
 * a canvas the work stops after the streaks, with a warning.
 */
#include "scenes/match_streaks.h"

#include <algorithm>
#include <cmath>

#include "data/map_definition.h"
#include "hud/ui_manager.h"
#include "match/game_manager.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "scenes/match_hud.h"
#include "scenes/streak_hud.h"
#include "scenes/streak_templates.h"

namespace skirmish {

namespace {

// The playing area: the map's centre, and the side of the square its walkable boxes span.
StreakPlacement PlacementFor(const data::MapDefinition& map) {
    StreakPlacement placement;
    placement.mapCentre = map.centerPoint;
    float extent = 0.0f;
    for (const data::MapBox& box : map.boxes) {
        if (!box.walkable) {
            continue;
        }
        // The furthest walkable edge from the centre on either axis decides: a box 10 wide
        // standing 20 off the centre reaches 25, so mapSize becomes 50.
        extent = std::max({extent, std::abs(box.position.x - map.centerPoint.x) + box.size.x * 0.5f,
                           std::abs(box.position.z - map.centerPoint.z) + box.size.z * 0.5f});
    }
    // A map with no walkable box keeps the placement's default size instead of getting a zero one.
    if (extent > 0.0f) {
        placement.mapSize = extent * 2.0f;
    }
    return placement;
}

}  // namespace

void AddMatchStreaks(engine::Scene& scene, GameManager& hub, const MatchHud& hud,
                     const data::MapDefinition& map) {
    const ScoreStreakRig rig = BuildScoreStreaks(scene, hub, PlacementFor(map));
    engine::FirstPersonPlayer* player = hub._fp.get();
    if (player == nullptr || hud.canvas == nullptr) {
        engine::Log::Warning("AddMatchStreaks: no player or no HUD canvas in '" + map.file +
                             "'; the streak buttons and the player's HUD kit are left out");
        return;
    }
    const StreakHud kit = BuildStreakHud(scene, *hud.canvas, *rig.manager, player->gameObject(),
                                         hud.grenadesText, hud.presentation);
    // The kit already stands on the canvas here; without a UI manager it is just not listed among
    // the Controls.
    if (hud.ui != nullptr) {
        hud.ui->Controls.emplace_back(kit.root);
    }
}

}  // namespace skirmish
