#pragma once

namespace skirmish {

namespace data {
struct MapDefinition;
}
namespace engine {
class Scene;
}

class GameManager;
struct MatchHud;

// Puts the score streaks into a match scene and the player's HUD kit (compass, mini-map,
// medikit, auto-fire and streak buttons) onto its HUD, sized to the map: the hub gets the
// overhead camera and the strike pieces, the match screen controller shows and hides the kit
// with the other touch controls. Needs the hub's player (_fp); without one only the streak
// pieces are built, with a warning.
void AddMatchStreaks(engine::Scene& scene, GameManager& hub, const MatchHud& hud,
                     const data::MapDefinition& map);

}  // namespace skirmish
