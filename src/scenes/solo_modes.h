#pragma once

#include "data/game_mode_data.h"
#include "scenes/soldier_template.h"

namespace skirmish {

namespace data {
struct MapDefinition;
}
namespace engine {
class Scene;
}

class GameManager;
struct MatchHud;

// Adds the player-alone modes to a match scene being built: the campaign's rules (this map's
// missions, its enemy types as templates, the map's player starts, three objective counters on
// the HUD) with its enemy stream, and the zombie levels' rules (kill and lives counters) with
// their zombie stream. Both streams bring the player back near the team 1 point. A map without
// campaign missions gets no campaign rules, with a warning; the zombie rules need nothing of it.
void AddSoloModes(engine::Scene& scene, GameManager& hub, const MatchHud& hud,
                  const data::MapDefinition& map, int mapIndex, const GameModeSet& modes,
                  const SoundLookup& sounds = {});

}  // namespace skirmish
