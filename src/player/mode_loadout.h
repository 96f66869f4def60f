#pragma once

namespace skirmish {

namespace engine {
class PlayerWeaponSet;
}

struct GameModeData;

// Fits the player's carried weapons to a weapon-restricted mode: in a knives-only match the
// player fights with a blade, in a shotguns-only match with a shotgun, like every bot there.
// Without it the player brings a rifle to a knife fight and the match is no contest. Modes
// without `useSpecificWeapon` keep the loadout as it is. The grenade is carried only where
// the mode allows grenades. Returns false (and leaves the loadout alone) when the set holds
// no weapon the mode allows, with a warning naming the mode.
bool ApplyModeLoadout(engine::PlayerWeaponSet& weapons, const GameModeData& mode);

}  // namespace skirmish
