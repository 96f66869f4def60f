#pragma once

namespace skirmish {

namespace engine {
class Scene;
}

struct MatchHud;
struct PlayerParts;

// The match's sound: its own sound service (match music, replacing the menus' for the match),
// the HUD's and the hub's requests carried to it, the speakers for impacts and explosions, and
// the player's ears (on the camera) and body sounds.
void AddMatchSounds(engine::Scene& scene, const MatchHud& hud, const PlayerParts& parts);

}  // namespace skirmish
