#pragma once

namespace skirmish {

namespace engine {
class Scene;
}
struct MatchHud;
struct PlayerParts;

// The kit panel on the HUD: the two weapon buttons (name, ammunition, the one in hand lit)
// beside the ammunition read-out, wired to the player's weapon set, the HUD's health widgets
// and the catalogue's weapon lists and skins. Shown with the HUD's controls, so it hands out
// the kit once the start signal has come. `keepModeLoadout`: a weapon-restricted mode, whose
// weapons the panel shows without changing them.
void AddKitPanel(engine::Scene& scene, const MatchHud& hud, const PlayerParts& parts,
                 bool keepModeLoadout);

}  // namespace skirmish
