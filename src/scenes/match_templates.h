#pragma once

#include "scenes/match_scene.h"

namespace skirmish {

// The match scene's assets as the game ships them: the soldier template, and the player built
// by its template and played by the autopilot (the headless match and the benchmark).
MatchSceneAssets ShippedMatchAssets();

}  // namespace skirmish
