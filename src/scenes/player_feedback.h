#pragma once

namespace skirmish {

namespace engine {
class Scene;
}

struct MatchHud;
struct PlayerParts;

// Wires what the player is told about the fight to the HUD the match screen built: the hurt
// vignette, the bearing arcs and the death line (HurtFeedback), the crosshair's hit marker
// (HitMarker), and the kit panel's ammunition read-out (AmmoReadOut), which it builds beside
// the health panel. Logs and leaves out what it cannot wire.
void AddPlayerFeedback(engine::Scene& scene, const MatchHud& hud, const PlayerParts& parts);

}  // namespace skirmish
